// A preference file that cannot be trusted: the store starts fresh and keeps the damaged
// bytes, byte for byte, under a name that says so. In a folder it cannot write to, it
// touches nothing and keeps preferences in memory.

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
        store->setString(fmt::format("Mission{:03}", i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
    store->setInt("Coins", 77);
}

struct Damage {
    const char* name;
    void (*make)(const std::string& path);
    bool withWal;  // a -wal and -shm sit next to the file and have to move with it
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"Truncated",
     [](const std::string& path) {
         writeGoodFile(path);
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
     },
     false},
    {"ZeroedHeader",
     [](const std::string& path) {
         writeGoodFile(path);
         std::string bytes = readBytes(path);
         std::fill_n(bytes.begin(), 100, '\0');
         writeBytes(path, bytes);
     },
     false},
    {"ScribbledPage",
     [](const std::string& path) {
         writeGoodFile(path);
         std::string bytes = readBytes(path);
         bytes.replace(3 * 4096, 4096, randomBytes(4096, 3));
         writeBytes(path, bytes);
     },
     false},
    {"RandomBytes", [](const std::string& path) { writeBytes(path, randomBytes(16384, 1)); },
     false},
    {"RandomBytesWithWal",
     [](const std::string& path) {
         writeBytes(path, randomBytes(8192, 2));
         writeBytes(path + "-wal", randomBytes(4096 * 3, 4));
         writeBytes(path + "-shm", randomBytes(32768, 5));
     },
     true},
    {"EmptyFile", [](const std::string& path) { writeBytes(path, ""); }, false},
    {"ForeignDatabase",
     [](const std::string& path) {
         runSql(path,
                "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ace', "
                "9);");
     },
     false},
    {"WrongTableShape",
     [](const std::string& path) {
         runSql(path, "CREATE TABLE prefs(key TEXT); PRAGMA user_version = 1;");
     },
     false},
    {"NewerSchemaVersion",
     [](const std::string& path) {
         writeGoodFile(path);
         runSql(path, "PRAGMA user_version = 99;");
     },
     false},
    {"UnknownValueKind",
     [](const std::string& path) {
         writeGoodFile(path);
         runSql(path, "INSERT INTO prefs VALUES('Odd', 7, 1);");
     },
     false},
    {"FloatOutOfRange",
     [](const std::string& path) {
         writeGoodFile(path);
         runSql(path, "INSERT INTO prefs VALUES('Odd', 1, 4294967296);");
     },
     false},
};

// Names of moved-aside main files (not their -wal/-shm companions) in `dir`.
std::vector<std::string> movedAside(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") == std::string::npos) continue;
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PrefDamageTest : public ::testing::TestWithParam<Damage> {
  protected:
    TempDir dir;
    std::string path = dir.file("prefs.db");
};

TEST_P(PrefDamageTest, StartsFreshAndKeepsTheDamagedBytes) {
    GetParam().make(path);
    const std::string bytes = readBytes(path);
    const std::string walBytes = GetParam().withWal ? readBytes(path + "-wal") : "";
    {
        Log log;
        auto store = PrefStore::open(path, log);
        EXPECT_TRUE(store->entries().empty());
        const std::vector<std::string> moved = movedAside(dir.path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(readBytes(moved[0]) == bytes) << "the damaged bytes changed";
        if (GetParam().withWal) {
            EXPECT_TRUE(readBytes(moved[0] + "-wal") == walBytes) << "the -wal did not move intact";
            EXPECT_TRUE(fileExists(moved[0] + "-shm"));
        }
        const auto line = findLine(log, moved[0]);
        ASSERT_TRUE(line) << "no log line names " << moved[0];
        EXPECT_NE(line->find(path + " is unreadable"), std::string::npos) << *line;
        store->setInt("Fresh", 1);
    }
    Log log;
    auto store = PrefStore::open(path, log);
    EXPECT_EQ(store->getInt("Fresh"), 1) << "the fresh file at the original path does not work";
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PrefDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefDamage, RepeatedDamageNeverReplacesAnEarlierFile) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::vector<std::string> damaged;
    for (unsigned round = 0; round < 3; ++round) {
        damaged.push_back(randomBytes(4096, 100 + round));
        writeBytes(path, damaged.back());
        Log log;
        PrefStore::open(path, log);
    }
    const std::vector<std::string> moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), damaged.size());
    for (const std::string& bytes : damaged) {
        EXPECT_TRUE(std::any_of(moved.begin(), moved.end(),
                                [&](const auto& m) { return readBytes(m) == bytes; }));
    }
}

// What the store did in a folder it may not write to, reported by the child that ran it.
struct LockedRun {
    bool possible = true;
    std::int32_t coinsLoaded = 0;
    std::int32_t coinsAfterWrite = 0;
    std::vector<std::string> log;
};

constexpr int kCannotLock = 77;

// Root writes into any folder, so the store runs in a child that gives up root first.
LockedRun runInLockedFolder(const std::string& folder, const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(kCannotLock);
        }
        const std::string probe = folder + "/probe";
        if (FILE* file = std::fopen(probe.c_str(), "w")) {
            std::fclose(file);
            std::remove(probe.c_str());
            _exit(kCannotLock);
        }
        std::string report;
        {
            Log log;
            auto store = PrefStore::open(path, log);
            report += fmt::format("{}\n", store->getInt("Coins"));
            store->setInt("Coins", 5);
            store->endFrame();
            store->drain();
            report += fmt::format("{}\n", store->getInt("Coins"));
            for (const LogLine& line : log.lines()) report += line.text + "\n";
        }
        const bool sent =
            write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    std::string output;
    char buffer[4096];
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
    while (std::getline(lines, line)) run.log.push_back(line);
    return run;
}

struct LockedCase {
    const char* name;
    void (*make)(const std::string& path);  // null: no file
    std::int32_t coinsLoaded;
};

void PrintTo(const LockedCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefLockedFolderTest : public ::testing::TestWithParam<LockedCase> {};

TEST_P(PrefLockedFolderTest, TouchesNothingAndKeepsPreferencesInMemory) {
    TempDir dir;
    const std::string folder = dir.file("locked");
    const std::string path = folder + "/prefs.db";
    std::filesystem::create_directory(folder);
    if (GetParam().make) {
        GetParam().make(path);
        chmod(path.c_str(), 0644);
    }
    const std::string bytes = readBytes(path);
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        before.push_back(entry.path().string());
    chmod(folder.c_str(), 0555);

    const LockedRun run = runInLockedFolder(folder, path);
    if (!run.possible) {
        GTEST_SKIP()
            << "running as root without a way to drop to an unprivileged user, so no folder is "
               "read-only to this process";
    }
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        after.push_back(entry.path().string());
    EXPECT_EQ(after, before) << "files appeared or vanished in the read-only folder";
    EXPECT_TRUE(readBytes(path) == bytes) << "the file changed";
    EXPECT_EQ(run.coinsLoaded, GetParam().coinsLoaded) << ::testing::PrintToString(run.log);
    EXPECT_EQ(run.coinsAfterWrite, 5) << "the store does not work in memory";
    const bool logged = std::any_of(run.log.begin(), run.log.end(), [&](const std::string& line) {
        return line.find(path) != std::string::npos &&
               line.find("in memory only") != std::string::npos;
    });
    EXPECT_TRUE(logged) << "no log line says " << path << " is kept in memory only";
}

INSTANTIATE_TEST_SUITE_P(Folders, PrefLockedFolderTest,
                         ::testing::Values(LockedCase{"NoFile", nullptr, 0},
                                           LockedCase{"DamagedFile",
                                                      [](const std::string& p) {
                                                          writeBytes(p, randomBytes(8192, 9));
                                                      },
                                                      0},
                                           LockedCase{"GoodFile", writeGoodFile, 77}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test
