/*
 * Writes a shell script that logs its arguments, and reads that log back for the test. The script
 * and calls share one format: a count, then that many arguments, each field ended by a NUL.
 * install points the opener's environment variable at the script, and the destructor removes both
 * the variable and the folder.
 */
#include "support/recording_url_handler.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "engine/host/url_opener.h"

namespace sw::test {

namespace fs = std::filesystem;

namespace {

// A file that does not exist reads as empty, so calls returns nothing before the first start.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

RecordingUrlHandler::RecordingUrlHandler(UrlHandlerBehaviour behaviour) {
    // The pid separates test processes, and the serial separates handlers within one.
    static std::atomic<int> serial{0};
    folder_ = (fs::temp_directory_path() / ("strikewing-url-handler-" + std::to_string(getpid()) +
                                            "-" + std::to_string(serial++)))
                  .string();
    // An earlier process with the same pid may have left its folder behind.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    program_ = folder_ + "/handler";
    std::ostringstream script;
    script << "#!/bin/sh\n";
    if (behaviour.notesOpenFiles)
        script << "readlink /proc/$$/fd/* > '" << folder_ << "/open-files'\n";
    // printf repeats its format for each argument, so a start with a and b appends 2, a and b,
    // each followed by a NUL. This comes before the failure check, so failing starts are recorded
    // too.
    script << "printf '%s\\0' \"$#\" \"$@\" >> '" << folder_ << "/calls'\n";
    if (!behaviour.failsFor.empty())
        script << "case \"$1\" in '" << behaviour.failsFor << "'*) exit 1 ;; esac\n";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it can be run.
    std::ofstream(program_) << script.str();
    fs::permissions(program_, fs::perms::owner_all);
}

RecordingUrlHandler::~RecordingUrlHandler() {
    // A handler installed later keeps its own entry.
    if (const char* named = getenv(UrlOpener::kHandlerVariable); named && named == program_)
        unsetenv(UrlOpener::kHandlerVariable);
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void RecordingUrlHandler::install() const {
    setenv(UrlOpener::kHandlerVariable, program_.c_str(), 1);
}

std::vector<std::vector<std::string>> RecordingUrlHandler::calls() const {
    const std::string text = readAll(fs::path(folder_) / "calls");
    std::vector<std::string> fields;
    for (std::size_t at = 0, end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
        fields.push_back(text.substr(at, end - at));
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = 0; i < fields.size();) {
        const std::size_t count = std::stoul(fields[i]);
        // With fields 2 and a so far, 0 + 1 + 2 exceeds 2, so the start is left for a later look.
        if (i + 1 + count > fields.size()) break;  // a start still writing
        out.emplace_back(fields.begin() + static_cast<std::ptrdiff_t>(i + 1),
                         fields.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
        i += 1 + count;
    }
    return out;
}

bool RecordingUrlHandler::waitForCalls(std::size_t count,
                                       const std::function<void()>& between) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // If enough starts are already recorded, between never runs.
    while (calls().size() < count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        if (between) between();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string RecordingUrlHandler::openFiles() const {
    return readAll(fs::path(folder_) / "open-files");
}

}  // namespace sw::test
