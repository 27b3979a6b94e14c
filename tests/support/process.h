#pragma once
// Runs a program to completion and collects its exit status, stdout and stderr (tests
// of the command line run the real executable).

#include <string>
#include <vector>

namespace sw::test {

struct ProcessResult {
    int exitCode = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);

// Lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

}  // namespace sw::test
