// Whole-file reads and writes for the asset formats, with a size cap on reads.
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/assetio/asset_io.h"

namespace sw {
namespace {

// unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<std::vector<std::byte>> readFileBytes(const std::filesystem::path& file,
                                                    std::uintmax_t maxBytes, std::string& error) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = fmt::format("{}: {}", file.string(), ec.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes) {
        error =
            fmt::format("{}: {} bytes is over the {}-byte limit", file.string(), size, maxBytes);
        return std::nullopt;
    }
    FileHandle f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        error = fmt::format("{}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    // Catches a file that shrank after its size was taken. An empty file passes and gives an empty
    // vector, not nullopt.
    if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        error = fmt::format("{}: short read", file.string());
        return std::nullopt;
    }
    return bytes;
}

bool writeFileBytes(const std::filesystem::path& file, std::span<const std::byte> bytes,
                    std::string& error) {
    // "wb" truncates on opening, so a failed write leaves the old contents lost.
    FileHandle f(std::fopen(file.c_str(), "wb"));
    if (!f) {
        error = fmt::format("{}: {}", file.string(), std::strerror(errno));
        return false;
    }
    // fwrite may only fill the stdio buffer. Flushing here brings a full disk to light while it
    // can still be reported, since FileCloser drops the result of fclose.
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
        std::fflush(f.get()) != 0) {
        error = fmt::format("{}: write failed: {}", file.string(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace sw
