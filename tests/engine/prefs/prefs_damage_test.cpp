// A preference file that cannot be trusted: the store starts fresh and keeps the damaged
// bytes, byte for byte, under a name that says so, when the file is an SQLite database or
// lies at the game's own path; a file of other bytes at a path the player named may be
// anything of theirs, and is refused untouched. In a folder it cannot write to, or on a
// file it cannot write, the store touches nothing and keeps preferences in memory.

#include <fmt/format.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "prefs_samples.h"
#include "prefs_test_support.h"

namespace sw::test {
namespace {

// Builds broken, foreign, empty and locked preference files, opens a PrefStore on each, and
// compares what the store reports with the bytes and names left in the folder. The damage table
// makes its files through small helpers, and one parameterised test runs every entry both at the
// game's own path and at a named one. Bytes and listings are read before the store opens, because
// it may move the file. The read-only cases run in a forked child, since giving up root cannot be
// undone, and its findings come back over a pipe as lines of text. Random content uses fixed
// seeds, so a failure can be repeated.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A sound file of a few dozen pages, closed cleanly.
void writeGoodFile(const std::string& path) {
    Log log;
    auto store = PrefStore::open(path, log);
    for (int i = 0; i < 300; ++i) {
        // 300 values of 200 letters make 60,000 bytes of text, over fourteen blocks of 4096, so
        // the file is long enough to be cut to a third or overwritten in its fourth block.
        store->setString(fmt::format("Mission{:03}", i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
    // The locked cases expect 77 back from a good file, so the two numbers must change together.
    // The store saves it on closing, at the end of this function.
    store->setInt("Coins", 77);
}

// One way to spoil a file. The `sqlite` flag and the kind of path together choose the expected
// outcome: only a file without the header at a named path is refused, and the other three
// combinations are moved aside.
struct Damage {
    const char* name;
    void (*make)(const std::string& path);
    bool withWal;  // a -wal and -shm sit next to the file and have to move with it
    bool sqlite;   // the file still starts with SQLite's header
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"Truncated",
     [](const std::string& path) {
         writeGoodFile(path);
         // The first third keeps the header, so the file still counts as SQLite although its later
         // pages are gone.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
     },
     false, true},
    {"ZeroedHeader",
     [](const std::string& path) {
         writeGoodFile(path);
         std::string bytes = readBytes(path);
         // SQLite's header fills the first 100 bytes. Without it the rest of the file, though
         // intact, no longer marks itself as a database.
         std::fill_n(bytes.begin(), 100, '\0');
         writeBytes(path, bytes);
     },
     false, false},
    {"ScribbledPage",
     [](const std::string& path) {
         writeGoodFile(path);
         std::string bytes = readBytes(path);
         // Overwrites bytes 12288 to 16383 with as many random ones: the header and the file size
         // stay as they were, and only the content is wrong.
         bytes.replace(3 * 4096, 4096, randomBytes(4096, 3));
         writeBytes(path, bytes);
     },
     false, true},
    {"RandomBytes", [](const std::string& path) { writeBytes(path, randomBytes(16384, 1)); }, false,
     false},
    {"RandomBytesWithWal",
     [](const std::string& path) {
         writeBytes(path, randomBytes(8192, 2));
         writeBytes(path + "-wal", randomBytes(4096 * 3, 4));
         writeBytes(path + "-shm", randomBytes(32768, 5));
     },
     true, false},
    {"SqliteHeaderOnly",
     [](const std::string& path) { writeBytes(path, std::string("SQLite format 3\0", 16)); }, false,
     true},
    {"ForeignDatabase",
     [](const std::string& path) {
         // A sound database that lacks the `prefs` table, so the header alone must not make it
         // pass as a store.
         runSql(path,
                "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ace', "
                "9);");
     },
     false, true},
    {"WrongTableShape",
     [](const std::string& path) {
         // The table has the right name but only a key column, while the rows inserted further
         // down have three values.
         runSql(path, "CREATE TABLE prefs(key TEXT); PRAGMA user_version = 1;");
     },
     false, true},
    {"NewerSchemaVersion",
     [](const std::string& path) {
         writeGoodFile(path);
         runSql(path, "PRAGMA user_version = 99;");
     },
     false, true},
    {"UnknownValueKind",
     [](const std::string& path) {
         writeGoodFile(path);
         // One bad row beside 301 good ones condemns the whole file: the test expects no entries
         // at all, not the good remainder.
         runSql(path, "INSERT INTO prefs VALUES('Odd', 7, 1);");
     },
     false, true},
    {"FloatOutOfRange",
     [](const std::string& path) {
         writeGoodFile(path);
         // 4294967296 is 2^32, one more than the largest 32-bit pattern, so it cannot be the bits
         // of a float.
         runSql(path, "INSERT INTO prefs VALUES('Odd', 1, 4294967296);");
     },
     false, true},
};

// Names of moved-aside main files (not their -wal/-shm companions) in `dir`.
std::vector<std::string> movedAside(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") == std::string::npos) continue;
        // Companions are skipped so that one damaged store counts as one name, with or without a
        // -wal.
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        names.push_back(entry.path().string());
    }
    // A directory iterator promises no order, so the names are sorted to give the same result each
    // time.
    std::sort(names.begin(), names.end());
    return names;
}

PrefStoreDef storeAt(const std::string& path, bool gamesOwnPath,
                     std::vector<std::string>* notices = nullptr) {
    PrefStoreDef def;
    def.path = path;
    def.gamesOwnPath = gamesOwnPath;
    // The callback keeps the bare pointer, so the vector has to outlive the store. Without a
    // vector `onNotice` stays unset.
    if (notices) def.onNotice = [notices](const std::string& text) { notices->push_back(text); };
    return def;
}

// Every line the log holds, in order.
std::vector<std::string> texts(const Log& log) {
    std::vector<std::string> lines;
    for (const LogLine& line : log.lines()) lines.push_back(line.text);
    return lines;
}

// The damage, and whether the file lies at the game's own path.
class PrefDamageTest : public ::testing::TestWithParam<std::tuple<Damage, bool>> {
  protected:
    const Damage& damage() const { return std::get<0>(GetParam()); }
    bool gamesOwnPath() const { return std::get<1>(GetParam()); }

    TempDir dir;
    // Members are initialised in the order they are declared, so `dir` must stay above `path`.
    std::string path = dir.file("prefs.db");
};

TEST_P(PrefDamageTest, MovesADamagedStoreAsideAndRefusesAFileThatMayNotBeOne) {
    damage().make(path);
    const std::string bytes = readBytes(path);
    const std::string walBytes = damage().withWal ? readBytes(path + "-wal") : "";
    const std::vector<std::string> before = dir.listing();
    {
        // This scope closes the first store before the file is opened again below, so the later
        // read comes from disk.
        Log log;
        std::vector<std::string> notices;
        auto store = PrefStore::open(storeAt(path, gamesOwnPath(), &notices), log);
        EXPECT_TRUE(store->entries().empty());
        EXPECT_EQ(notices, texts(log)) << "every line about the store is a notice";
        const PrefStoreStatus& status = store->status();
        const std::vector<std::string> moved = movedAside(dir.path());
        // For example, RandomBytes at a named path lands here, while the same bytes at the game's
        // own path go on to the checks for a moved file.
        if (!damage().sqlite && !gamesOwnPath()) {
            EXPECT_TRUE(moved.empty());
            EXPECT_EQ(dir.listing(), before) << "files appeared or vanished beside it";
            EXPECT_TRUE(readBytes(path) == bytes) << "the file changed";
            if (damage().withWal) {
                EXPECT_TRUE(readBytes(path + "-wal") == walBytes);
            }
            EXPECT_EQ(status.state, PrefStoreStatus::State::Refused);
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0], "prefs: " + path +
                                      " is a file that is not an SQLite database, not a "
                                      "preference database; left it untouched");
            // A refused file is still at the path, so there is no fresh store to reopen and the
            // remaining checks do not apply.
            return;
        }
        // Has to be an ASSERT: the lines below index `moved[0]`.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(readBytes(moved[0]) == bytes) << "the damaged bytes changed";
        if (damage().withWal) {
            // The companion must carry the new name plus the usual suffix, because SQLite looks
            // for a -wal under the name of its main file.
            EXPECT_TRUE(readBytes(moved[0] + "-wal") == walBytes) << "the -wal did not move intact";
            EXPECT_TRUE(fileExists(moved[0] + "-shm"));
        }
        const auto line = findLine(log, moved[0]);
        ASSERT_TRUE(line) << "no log line names " << moved[0];
        EXPECT_NE(line->find(path + " is unreadable"), std::string::npos) << *line;
        EXPECT_EQ(status.state, PrefStoreStatus::State::Saving);
        EXPECT_EQ(status.keptAs, moved[0]);
        EXPECT_EQ(status.notice, *line);
        store->setInt("Fresh", 1);
    }
    Log log;
    auto store = PrefStore::open(path, log);
    EXPECT_EQ(store->getInt("Fresh"), 1) << "the fresh file at the original path does not work";
    EXPECT_TRUE(log.lines().empty());
}

// Eleven damages times two kinds of path give 22 tests, named like TruncatedAtANamedPath.
// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, PrefDamageTest,
                         ::testing::Combine(::testing::ValuesIn(kDamages), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "AtTheGamesOwnPath"
                                                             : "AtANamedPath");
                         });

// A file of 0 bytes is a store not made yet (a name the player made for it): it becomes
// the store, at a named path too.
TEST(PrefDamage, AnEmptyFileBecomesTheStore) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    writeBytes(path, "");
    {
        Log log;
        auto store = PrefStore::open(path, log);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        EXPECT_EQ(store->status().state, PrefStoreStatus::State::Saving);
        store->setInt("Coins", 3);
    }
    Log log;
    auto store = PrefStore::open(path, log);
    EXPECT_EQ(store->getInt("Coins"), 3);
    EXPECT_TRUE(movedAside(dir.path()).empty());
}

TEST(PrefDamage, RepeatedDamageNeverReplacesAnEarlierFile) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::vector<std::string> damaged;
    for (unsigned round = 0; round < 3; ++round) {
        // A different seed each round gives different bytes, so a replaced file would show up as
        // missing content below.
        damaged.push_back(randomBytes(4096, 100 + round));
        writeBytes(path, damaged.back());
        Log log;
        // The returned store is a temporary and closes at the end of this statement, before the
        // next round writes over the fresh file it left.
        PrefStore::open(storeAt(path, true), log);
    }
    const std::vector<std::string> moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), damaged.size());
    for (const std::string& bytes : damaged) {
        // Matches by content, so the test does not depend on how the moved files are numbered or
        // sorted.
        EXPECT_TRUE(std::any_of(moved.begin(), moved.end(),
                                [&](const auto& m) { return readBytes(m) == bytes; }));
    }
}

// What the store did with a file or folder it may not write to, reported by the child
// that ran it.
struct LockedRun {
    // The defaults stand for whatever the child did not report; `possible` turns false only when
    // it could not give up its write access.
    bool possible = true;
    std::int32_t coinsLoaded = 0;
    std::int32_t coinsAfterWrite = 0;
    int state = -1;
    std::vector<std::string> log;
};

// An exit status apart from the 0 and 1 the child uses for its report. It has nothing to do with
// the 77 coins in the good file.
constexpr int kCannotLock = 77;

// Root writes into any folder and any file, so the store runs in a child that gives up
// root first. `probe` is a file the child must not be able to write.
LockedRun runLockedOut(const std::string& probe, const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        // Groups go first and the user last: once setuid has given up root, the process may no
        // longer change its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(kCannotLock);
        }
        // Tries the write for real instead of trusting the mode bits. Append mode leaves existing
        // content alone, and success means the lock does not hold for this child.
        if (FILE* file = std::fopen(probe.c_str(), "a")) {
            std::fclose(file);
            _exit(kCannotLock);
        }
        std::string report;
        {
            // The store must be destroyed inside this scope, because `_exit` runs no destructors.
            Log log;
            auto store = PrefStore::open(path, log);
            report += fmt::format("{}\n", store->getInt("Coins"));
            store->setInt("Coins", 5);
            store->endFrame();
            store->drain();
            report += fmt::format("{}\n", store->getInt("Coins"));
            report += fmt::format("{}\n", static_cast<int>(store->status().state));
            // The log goes last because its length varies; the parent reads three fixed lines and
            // takes the rest as log.
            for (const LogLine& line : log.lines()) report += line.text + "\n";
        }
        const bool sent =
            write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        // `_exit` rather than `exit`, so the child does not flush buffers or run exit handlers
        // copied from the test process.
        _exit(sent ? 0 : 1);
    }
    // While the parent holds its own write end open, the read loop below would never see the end
    // of the output.
    close(fds[1]);
    std::string output;
    char buffer[4096];
    // Reads to the end before waiting, so a report larger than the pipe's buffer cannot leave the
    // child stuck in `write` and the parent in `waitpid`.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    LockedRun run;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotLock) {
        run.possible = false;
        return run;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    std::istringstream lines(output);
    std::string line;
    if (std::getline(lines, line)) run.coinsLoaded = std::stoi(line);
    if (std::getline(lines, line)) run.coinsAfterWrite = std::stoi(line);
    if (std::getline(lines, line)) run.state = std::stoi(line);
    while (std::getline(lines, line)) run.log.push_back(line);
    return run;
}

// The same cut as the Truncated damage, as a named function that a LockedCase can point to.
void writeDamagedStore(const std::string& path) {
    writeGoodFile(path);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
}

struct LockedCase {
    const char* name;
    void (*make)(const std::string& path);  // null: no file
    bool folderLocked;                      // otherwise the file alone is read-only
    std::int32_t coinsLoaded;
    PrefStoreStatus::State state;
    const char* says;  // part of the notice
};

void PrintTo(const LockedCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefLockedTest : public ::testing::TestWithParam<LockedCase> {};

TEST_P(PrefLockedTest, TouchesNothingAndSaysPreferencesStayInMemory) {
    const LockedCase& c = GetParam();
    TempDir dir;
    const std::string folder = dir.file("locked");
    const std::string path = folder + "/prefs.db";
    std::filesystem::create_directory(folder);
    if (c.make) c.make(path);
    const std::string bytes = readBytes(path);
    const std::vector<std::string> before = TempDir::listing(folder);
    if (c.folderLocked) {
        // The file itself stays writable here, so only the folder stops the store, which cannot
        // create a -wal or any other name in it. With no file this call fails and its result is
        // ignored.
        chmod(path.c_str(), 0644);
        chmod(folder.c_str(), 0555);
    } else {
        // The reverse: names may be created beside the file, but the file cannot be opened for
        // writing.
        chmod(path.c_str(), 0444);
        chmod(folder.c_str(), 0777);
    }

    // The probe matches the lock: a new name in a locked folder, or the read-only file itself.
    const LockedRun run = runLockedOut(c.folderLocked ? folder + "/probe" : path, path);
    if (!run.possible) {
        GTEST_SKIP() << "running as root without a way to drop to an unprivileged user, so "
                        "nothing is read-only to this process";
    }
    // With only the file locked the folder is writable, so its listing is not compared.
    if (c.folderLocked) {
        EXPECT_EQ(TempDir::listing(folder), before) << "files appeared or vanished in the folder";
    }
    EXPECT_TRUE(readBytes(path) == bytes) << "the file changed";
    EXPECT_TRUE(movedAside(folder).empty());
    EXPECT_EQ(run.coinsLoaded, c.coinsLoaded) << ::testing::PrintToString(run.log);
    // The child set 5 after loading, so reading 5 back shows that writes still work in memory
    // while the bytes on disk stay the same.
    EXPECT_EQ(run.coinsAfterWrite, 5) << "the store does not work in memory";
    EXPECT_EQ(run.state, static_cast<int>(c.state)) << ::testing::PrintToString(run.log);
    ASSERT_EQ(run.log.size(), 1u) << "one notice: " << ::testing::PrintToString(run.log);
    EXPECT_NE(run.log[0].find(path), std::string::npos) << run.log[0];
    EXPECT_NE(run.log[0].find(c.says), std::string::npos) << run.log[0];
}

constexpr auto kCannotWrite = PrefStoreStatus::State::CannotWrite;
constexpr const char* kInMemory = "in memory only";

// Good stores load their 77 coins even when locked, and damaged or empty ones give 0. The file of
// random bytes is refused instead, since the child opens it as a named path.
INSTANTIATE_TEST_SUITE_P(
    ReadOnly, PrefLockedTest,
    ::testing::Values(
        LockedCase{"FolderWithNoFile", nullptr, true, 0, kCannotWrite, kInMemory},
        LockedCase{"FolderWithADamagedStore", writeDamagedStore, true, 0, kCannotWrite, kInMemory},
        LockedCase{"FolderWithAGoodStore", writeGoodFile, true, 77, kCannotWrite, kInMemory},
        LockedCase{"FolderWithAFileThatIsNotAStore",
                   [](const std::string& p) { writeBytes(p, randomBytes(8192, 9)); }, true, 0,
                   PrefStoreStatus::State::Refused, "not a preference database"},
        LockedCase{"GoodStore", writeGoodFile, false, 77, kCannotWrite, kInMemory},
        LockedCase{"EmptyFile", [](const std::string& p) { writeBytes(p, ""); }, false, 0,
                   kCannotWrite, kInMemory}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test
