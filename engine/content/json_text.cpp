/*
 * Reads a JSON file into a value or a one-line error with the file's shown name and, where known,
 * line and column. readJsonFile checks and reads the file, then hands its text to parseJsonText,
 * which checks size and nesting before the parser runs. Failures along the way come back in
 * JsonText::error, so callers test that before using the value.
 */
#include "engine/content/json_text.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace sw::content {

namespace {

// Uses a larger unit only when it divides evenly: 4194304 gives "4 MiB", 2048 gives "2 KiB", and
// 1536 stays "1536 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    if (bytes % (1u << 10) == 0) return fmt::format("{} KiB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

// 1-based line and column of the byte at 1-based position `byte`.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    return {line, end - lineStart + 1};
}

// The parser's words without its "[json.exception...] parse error at line L, column C: ".
std::string parserWords(const char* what) {
    std::string_view w(what);
    if (const auto bracket = w.find("] "); bracket != std::string_view::npos)
        w.remove_prefix(bracket + 2);
    // The second cut is made only after this prefix, since other messages may hold a ": " of their
    // own.
    if (w.starts_with("parse error")) {
        if (const auto colon = w.find(": "); colon != std::string_view::npos)
            w.remove_prefix(colon + 2);
    }
    return std::string(w);
}

}  // namespace

// Returns the index of the first bracket that goes deeper than maxDepth, or npos: with a limit of
// 2, "[[[" gives 2. It matches no bracket kinds and leaves syntax errors to the parser.
std::size_t findTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        switch (text[i]) {
            // Brackets inside a string are not nesting. A backslash skips the byte after it, so an
            // escaped quote does not end the string.
            case '"':
                // Skip the string; an unterminated one fails in the parser at the same place.
                for (++i; i < n && text[i] != '"'; ++i)
                    if (text[i] == '\\') ++i;
                break;
            case '/':
                // Comments are skipped because the parser is told to accept them, and brackets in
                // them must not count.
                if (i + 1 < n && text[i + 1] == '/') {
                    while (i < n && text[i] != '\n') ++i;
                } else if (i + 1 < n && text[i + 1] == '*') {
                    const std::size_t close = text.find("*/", i + 2);
                    if (close == std::string_view::npos) return std::string_view::npos;
                    i = close + 1;
                }
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return i;
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the depth below zero, or later nesting
                // would be undercounted.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return std::string_view::npos;
}

JsonText parseJsonText(std::string_view text, const std::string& shownName,
                       const ContentLimits& limits) {
    JsonText result;
    if (text.size() > limits.maxFileBytes) {
        result.error = fmt::format("{}: file is {} bytes, more than the limit of {}", shownName,
                                   text.size(), sizeText(limits.maxFileBytes));
        return result;
    }
    if (const std::size_t at = findTooDeep(text, limits.maxJsonDepth);
        at != std::string_view::npos) {
        // findTooDeep counts from 0 and lineAndColumn from 1, hence the + 1.
        const auto [line, column] = lineAndColumn(text, at + 1);
        result.error = fmt::format("{}:{}:{}: nesting deeper than {} levels", shownName, line,
                                   column, limits.maxJsonDepth);
        return result;
    }
    try {
        // The arguments after the text mean no callback, throw on errors, and ignore comments.
        result.value = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // Only parse_error carries a byte position. It derives from Json::exception, so it has to
        // be caught first.
        const auto [line, column] = lineAndColumn(text, e.byte);
        result.error = fmt::format("{}:{}:{}: invalid JSON: {}", shownName, line, column,
                                   parserWords(e.what()));
    } catch (const Json::exception& e) {
        result.error = fmt::format("{}: invalid JSON: {}", shownName, parserWords(e.what()));
    }
    return result;
}

JsonText readJsonFile(const std::filesystem::path& path, const std::string& shownName,
                      const ContentLimits& limits) {
    JsonText result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.error = fmt::format("{}: no such file", shownName);
        return result;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = fmt::format("{}: cannot read: {}", shownName, ec.message());
        return result;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > limits.maxFileBytes) {
        result.error = fmt::format("{}: file is {} bytes, more than the limit of {}", shownName,
                                   size, sizeText(limits.maxFileBytes));
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Read no more than the size checked above, even if the file has grown since.
    in.read(text.data(), static_cast<std::streamsize>(size));
    // If the file has shrunk, the read comes up short; the text is cut to what arrived, and
    // reaching the end is not an error. A file that could not be opened fails without eof and is
    // reported below.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (!in && !in.eof()) {
        result.error = fmt::format("{}: cannot read", shownName);
        return result;
    }
    return parseJsonText(text, shownName, limits);
}

}  // namespace sw::content
