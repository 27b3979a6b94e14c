#pragma once
// The real executable run headless on a real preference file, its output read back: the
// scenes it loaded, its log lines and the preference dump at exit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "support/process.h"

namespace sw::test {

namespace fs = std::filesystem;

inline const fs::path kReplays = STRIKEWING_SOURCE_DIR "/tests/replays";

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A preference file in the temp folder, removed with its WAL files at the end.
struct PrefsFile {
    fs::path path;
    explicit PrefsFile(const std::string& name)
        : path(fs::temp_directory_path() /
               ("strikewing-" + name + "-" + std::to_string(::getpid()) + ".db")) {
        remove();
    }
    ~PrefsFile() { remove(); }
    void remove() const {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    }
    // Writes keys as the earlier screens would have left them.
    void write(const std::function<void(PrefStore&)>& set) const {
        Log log;
        std::unique_ptr<PrefStore> prefs = PrefStore::open(path.string(), log);
        set(*prefs);
    }
};

struct Played {
    std::vector<std::string> scenes;         // every "scene" line's name, in order
    std::vector<std::uint64_t> sceneFrames;  // ... and the frame it opened in
    std::vector<std::string> logs;           // every "log" line's text
    std::vector<std::string> prefs;          // the dump at exit
};

inline Played play(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--headless", "--log", "--dump-prefs"};
    all.insert(all.end(), args.begin(), args.end());
    const test::ProcessResult r = test::runProcess(STRIKEWING_EXE, all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Played run;
    for (const std::string& line : test::lines(r.out)) {
        std::istringstream words(line);
        std::string kind, frame, rest;
        words >> kind >> frame;
        std::getline(words >> std::ws, rest);
        if (kind == "scene") {
            run.scenes.push_back(rest);
            run.sceneFrames.push_back(std::stoull(frame));
        } else if (kind == "log")
            run.logs.push_back(rest);
        else
            run.prefs.push_back(line);
    }
    return run;
}

inline bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace sw::test
