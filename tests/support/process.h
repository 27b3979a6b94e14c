#pragma once
// Runs a program to completion and collects its exit status, stdout and stderr (tests
// of the command line run the real executable).

#include <functional>
#include <string>
#include <vector>

namespace sw::test {

struct ProcessResult {
    int exitCode = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
};

// `inChild` runs in the child just before the program starts (a limit, a lower user).
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::function<void()>& inChild = {});

// Lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

}  // namespace sw::test
