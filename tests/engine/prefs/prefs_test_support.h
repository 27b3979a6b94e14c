#pragma once
// Helpers the preference store tests share: a scratch folder on the real file system,
// byte-level file access, a second SQLite connection that looks at a store's file from
// outside, and running the helper program as a child process.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "support/child_process.h"

namespace sw {

// Names the store's states in test failures.
inline void PrintTo(PrefStoreStatus::State state, std::ostream* out) {
    constexpr const char* kNames[] = {"Saving",      "MemoryByChoice", "InUse",
                                      "CannotWrite", "SavesFailing",   "Refused"};
    *out << kNames[static_cast<int>(state)];
}

}  // namespace sw

namespace sw::test {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Names of the files in the folder, sorted.
    std::vector<std::string> listing() const { return listing(path_); }
    static std::vector<std::string> listing(const std::string& folder);

  private:
    std::string path_;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);
bool fileExists(const std::string& path);

// The first log line containing `text`, if any.
std::optional<std::string> findLine(const Log& log, std::string_view text);

// Bitwise equality, so NaN payloads and -0.0f count.
bool sameValue(const PrefValue& a, const PrefValue& b);
std::string describe(const PrefValue& value);

// A connection of its own to a store's file, the way another process would see it.
class Observer {
  public:
    explicit Observer(const std::string& path);
    ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    // Changes whenever another connection commits to the file.
    std::int64_t dataVersion() const;
    std::optional<std::int64_t> storedInt(std::string_view key) const;
    bool hasKey(std::string_view key) const;

  private:
    sqlite3* db_ = nullptr;
};

// Runs one SQL script on a file with its own connection (creating it), for building files.
void runSql(const std::string& path, const std::string& sql);

// Path of the helper program built next to this test.
std::string helperPath();

// The helper started as a child process; it reports numbers, one a line, on its stdout.
std::unique_ptr<ChildProcess> startHelper(const std::vector<std::string>& args);
// The helper's next report, or nothing if it ended its output or took too long.
std::optional<std::int32_t> nextReport(ChildProcess& helper, int timeoutMs);
// Runs the helper with `args` and returns its exit status (-1 if it did not exit normally).
int runHelper(const std::vector<std::string>& args);

}  // namespace sw::test
