#pragma once
// Where the build writes generated content, for the tests that read it back.

#include <filesystem>
#include <string_view>

namespace sw::test {

inline std::filesystem::path generatedFile(std::string_view kind, std::string_view name) {
    return std::filesystem::path(STRIKEWING_GENERATED_DIR) / kind / name;
}

}  // namespace sw::test
