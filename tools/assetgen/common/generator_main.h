#pragma once
// The command line every content generator shares:
//   <tool> OUT_DIR [--complete] FILE...
// writes each named FILE (one of the tool's known outputs) into OUT_DIR. With --complete it
// is an error to leave out a known file, so the build's list of outputs and the tool's list
// cannot drift apart. Exit 0 on success, 1 on a write failure, 2 on a usage error.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sw::assetgen {

struct GeneratedFile {
    std::string name;  // file name inside OUT_DIR, with extension
    std::function<std::vector<std::byte>()> build;
};

int runGenerator(std::string_view tool, std::span<const GeneratedFile> files, int argc,
                 char** argv);

}  // namespace sw::assetgen
