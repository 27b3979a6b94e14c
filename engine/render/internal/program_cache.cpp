/*
 * Saves linked GL programs to disk and loads them back, so a later run can skip building them. The
 * order is keyOf, then load; on a miss the caller builds the program, with prepare before linking
 * and store after it. The constructor decides whether the cache works at all: folder_ stays empty
 * without a folder or a binary format, and then prepare, load and store do nothing. File trouble
 * is not reported: load returns an empty program and store simply returns.
 */
#include "engine/render/internal/program_cache.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/renderer.h"

namespace sw {

namespace {

constexpr char kMagic[4] = {'S', 'W', 'P', 'B'};
constexpr std::uint32_t kFileVersion = 1;
// 64 MiB. It bounds the buffer that load allocates from a length read out of a file, and store
// keeps to the same limit.
constexpr std::size_t kMaxBinary = 64u << 20;

// Written and read as raw bytes, so the order and size of the fields are the file format: 24 bytes
// without padding. A change here needs a new kFileVersion, or old files would be misread.
struct FileHeader {
    char magic[4];
    std::uint32_t version;
    std::uint64_t key;
    std::uint32_t format;
    std::uint32_t length;
};

// FNV-1a, 64 bits: a file name, not a defence.
std::uint64_t hashInto(std::uint64_t h, std::string_view text) {
    for (const char c : text) {
        // The cast makes bytes above 127 hash alike whether char is signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string_view glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a string_view must not be built from null.
    return s ? s : "";
}

// Whether this context can hand programs back and forth as binaries at all.
bool driverHasBinaries() {
    const bool api = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
                     epoxy_has_gl_extension("GL_ARB_get_program_binary");
    if (!api) return false;
    // A driver may have the calls and still offer no format, in which case nothing could be
    // stored.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

std::filesystem::path programCacheFolder() {
    // A variable set to an empty string counts as unset. With neither variable usable the path is
    // empty, which turns the cache off.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "strikewing" / "programs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "strikewing" / "programs";
    return {};
}

ProgramCache::ProgramCache(std::filesystem::path folder) {
    if (folder.empty() || !driverHasBinaries()) return;
    folder_ = std::move(folder);
    std::uint64_t h = 14695981039346656037ull;
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        h = hashInto(h, glString(name));
        // The separator marks where one string ends: without it "ab" then "c" would hash like "a"
        // then "bc". keyOf parts the two sources for the same reason.
        h = hashInto(h, "\n");
    }
    driverHash_ = h;
}

std::uint64_t ProgramCache::keyOf(std::string_view vertexSource,
                                  std::string_view fragmentSource) const {
    return hashInto(hashInto(hashInto(driverHash_, vertexSource), "\n--\n"), fragmentSource);
}

std::filesystem::path ProgramCache::fileOf(std::uint64_t key) const {
    // Padded to 16 hex digits: key 255 becomes 00000000000000ff.bin.
    return folder_ / fmt::format("{:016x}.bin", key);
}

void ProgramCache::prepare(GLuint program) const {
    // The hint takes effect at the next link, so setting it on a program already linked changes
    // nothing until it is linked again.
    if (enabled()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

gl::Program ProgramCache::load(std::uint64_t key) const {
    if (!enabled()) return {};
    std::ifstream in(fileOf(key), std::ios::binary);
    FileHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return {};
    // The key is checked although the name holds it, so a file copied to another name is a miss.
    // The length is checked before it sizes the buffer.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kFileVersion ||
        header.key != key || header.length == 0 || header.length > kMaxBinary)
        return {};
    std::vector<char> binary(header.length);
    // The file must end exactly where the binary does; extra bytes are a miss, just as missing
    // ones are.
    if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return {};
    gl::Program program(glCreateProgram());
    glProgramBinary(program.get(), header.format, binary.data(),
                    static_cast<GLsizei>(binary.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    while (glGetError() != GL_NO_ERROR) {
    }  // an unknown format is an error the renderer must not report later as its own
    return ok ? std::move(program) : gl::Program();
}

void ProgramCache::store(std::uint64_t key, GLuint program) const {
    if (!enabled()) return;
    GLint length = 0;
    // The length is 0 for a program that failed to link, so such a program is never stored.
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxBinary) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // The error_code forms don't throw. If the folder can't be made, opening the file below fails
    // and store gives up there.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Written whole under another name, then moved over: a run cut short leaves no half file.
    const std::filesystem::path file = fileOf(key), part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const FileHeader header{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                                kFileVersion,
                                key,
                                format,
                                static_cast<std::uint32_t>(written)};
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), written);
        if (!out) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // The block above has closed the stream by now. The rename replaces an older file of the same
    // key.
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace sw
