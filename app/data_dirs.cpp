/*
 * Picks the content and generated folders on the first call and returns that same pair from then
 * on.
 */
#include "app/data_dirs.h"

#include <system_error>

namespace sw::app {
namespace {

DataDirs find() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path share =
            (exe.parent_path() / STRIKEWING_BIN_TO_DATA).lexically_normal();
        // Both folders must exist, or both paths fall back to the build's own: never one of each.
        if (std::filesystem::is_directory(share / "content", ec) &&
            std::filesystem::is_directory(share / "generated", ec))
            return {share / "content", share / "generated"};
    }
    return {STRIKEWING_CONTENT_DIR, STRIKEWING_GENERATED_DIR};
}

}  // namespace

const DataDirs& dataDirs() {
    static const DataDirs dirs = find();
    return dirs;
}

}  // namespace sw::app
