/*
 * Gives the preference store tests their file fixtures, outside views of a store and child
 * processes. A test typically makes a TempDir, points a store at a path inside it, then checks the
 * result either through the store or through an Observer, which has its own SQLite connection and
 * so sees only what was committed. Most failures here are reported through googletest and do not
 * stop the calling test. The process functions run one helper program, either to its end with
 * runHelper or alongside the test with startHelper and nextReport.
 */
#include "prefs_test_support.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sw::test {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and not a literal.
    std::string pattern = "/tmp/sw-prefs-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
    // Readable for the unprivileged child of the read-only folder tests.
    chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Folders a test made read-only would keep their contents from being deleted. Each one is
    // opened up when it is visited, before the iterator steps into it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0755);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> findLine(const Log& log, std::string_view text) {
    for (const LogLine& line : log.lines()) {
        if (line.text.find(text) != std::string::npos) return line.text;
    }
    return std::nullopt;
}

bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Float == would call a NaN unequal to itself and -0.0f equal to 0.0f, so the bits are
    // compared instead.
    if (const auto* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string describe(const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return fmt::format("int {}", *number);
    if (const auto* real = std::get_if<float>(&value)) {
        // 1.5f prints as "float 1.5 (bits 0x3fc00000)"; the bits tell apart NaNs that print alike.
        return fmt::format("float {} (bits {:#010x})", *real, std::bit_cast<std::uint32_t>(*real));
    }
    return fmt::format("string \"{}\"", std::get<std::string>(value));
}

Observer::Observer(const std::string& path) {
    // Read-only without the create flag: a missing file is a test failure and is not made by
    // looking at it.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "observer cannot open " << path << ": " << sqlite3_errmsg(db_);
    }
}

Observer::~Observer() {
    sqlite3_close(db_);
}

std::int64_t Observer::dataVersion() const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr);
    std::int64_t version = -1;
    if (sqlite3_step(stmt) == SQLITE_ROW) version = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

std::optional<std::int64_t> Observer::storedInt(std::string_view key) const {
    sqlite3_stmt* stmt = nullptr;
    // Without the kind condition, a value stored under another kind would be converted to a number
    // by sqlite3_column_int64.
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 0", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "observer query failed: " << sqlite3_errmsg(db_);
        return std::nullopt;
    }
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::int64_t> value;
    if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    // Finalizing ends the read, so the observer keeps no lock on the file and its next query sees
    // newer commits.
    sqlite3_finalize(stmt);
    return value;
}

bool Observer::hasKey(std::string_view key) const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from runSql only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // EXPECT and not ASSERT, so that the message and the connection are still released below.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string helperPath() {
    return PREFS_TEST_HELPER;
}

int runHelper(const std::vector<std::string>& args) {
    std::vector<std::string> argvStrings{helperPath()};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers refer into argvStrings, which must not grow or move from here on.
    std::vector<char*> argv;
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stdio buffers the child
        // copied from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<ChildProcess> startHelper(const std::vector<std::string>& args) {
    return std::make_unique<ChildProcess>(helperPath(), args);
}

std::optional<std::int32_t> nextReport(ChildProcess& helper, int timeoutMs) {
    const auto line =
        helper.nextLine(ChildProcess::Clock::now() + std::chrono::milliseconds(timeoutMs));
    // Empty means no report came; a sentinel such as -1 would clash with kOpening. A line that
    // does not start with a number makes stol throw.
    if (!line) return std::nullopt;
    return static_cast<std::int32_t>(std::stol(*line));
}

}  // namespace sw::test
