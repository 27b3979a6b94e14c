#pragma once
// Linked shader programs kept between runs as the driver's own binaries (glGetProgramBinary),
// where the driver offers a binary format: one file per program in a folder of the user's
// cache ($XDG_CACHE_HOME/strikewing/programs), named by a hash of the driver's vendor,
// renderer and version strings and of the program's sources, so a new driver or a changed
// shader simply misses. A file that is short, of another format, for another key, or that
// the driver refuses reads as a miss, and the program built from source replaces it.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/render/internal/gl_objects.h"

namespace sw {

class ProgramCache {
  public:
    // No folder: a cache that always misses and keeps nothing (tests, a driver without
    // binary formats).
    explicit ProgramCache(std::filesystem::path folder = {});

    bool enabled() const { return !folder_.empty(); }
    // The key of a program: the driver's strings and the sources.
    std::uint64_t keyOf(std::string_view vertexSource, std::string_view fragmentSource) const;
    // The program stored under this key, linked; null on a miss.
    gl::Program load(std::uint64_t key) const;
    // Keeps a linked program (made retrievable, see prepare) under this key.
    void store(std::uint64_t key, GLuint program) const;
    // Asks the driver, before linking, to keep the program's binary retrievable.
    void prepare(GLuint program) const;

  private:
    std::filesystem::path fileOf(std::uint64_t key) const;

    std::filesystem::path folder_;
    std::uint64_t driverHash_ = 0;
};

}  // namespace sw
