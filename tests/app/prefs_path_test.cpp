// The game on preference paths that are not a sound store of its own, run as the player
// runs it (the real binary, headless): what is not a store is refused with one line and
// status 2 and left exactly as it was; a damaged store is moved aside with a line on
// stderr; a store another copy holds, or that cannot be written, is said to keep progress
// in memory only; and the main menu shows the player the same.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/store_lock.h"
#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A sound store of several pages, made by the store itself.
void writeStore(const fs::path& path) {
    Log log;
    auto store = PrefStore::open(path.string(), log);
    for (int i = 0; i < 200; ++i)
        store->setString("Mission" + std::to_string(i), std::string(200, 'm'));
    store->setInt("TotalEarning", 750);
}

void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Everything about what a path names that a run could change: its kind, device number,
// inode, size and times, where a symlink leads, a file's bytes and a folder's names.
std::string fingerprint(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "nothing";
    std::ostringstream out;
    out << std::oct << info.st_mode << std::dec << " rdev " << info.st_rdev << " ino "
        << info.st_ino << " size " << info.st_size << " mtime " << info.st_mtim.tv_sec << "."
        << info.st_mtim.tv_nsec << " ctime " << info.st_ctim.tv_sec << "." << info.st_ctim.tv_nsec;
    if (S_ISLNK(info.st_mode)) {
        const fs::path target = fs::read_symlink(path);
        out << " -> " << target.string() << " [" << fingerprint(target) << "]";
    } else if (S_ISREG(info.st_mode)) {
        out << " bytes " << readBytes(path);
    } else if (S_ISDIR(info.st_mode)) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) out << " " << name;
    }
    return out.str();
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> movedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            return entry.path();
    }
    return std::nullopt;
}

bool startsAsSqlite(const fs::path& path) {
    return readBytes(path).compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
}

// The save notice of the main menu in a --dump-scene: whether its panel is on, and its
// lines.
struct MenuNotice {
    bool shown = false;
    std::string text;
    std::string english;
};

std::string fieldAfter(const std::string& dump, const std::string& anchor,
                       const std::string& field) {
    const std::size_t at = dump.find(anchor);
    if (at == std::string::npos) return {};
    const std::size_t start = dump.find("\"" + field + "\": ", at);
    if (start == std::string::npos) return {};
    const std::size_t value = start + field.size() + 4;
    return dump.substr(value, dump.find('\n', value) - value);
}

MenuNotice menuNotice(const std::string& dump) {
    const auto text = [](std::string field) {
        if (field.ends_with(",")) field.pop_back();
        return field.size() >= 2 ? field.substr(1, field.size() - 2) : field;
    };
    // The dump names "active" only for an object switched off, before its position.
    const std::size_t panel = dump.find("\"name\": \"Save Notice\"");
    const std::size_t position = dump.find("\"position\"", panel);
    const bool off =
        panel == std::string::npos ||
        dump.substr(panel, position - panel).find("\"active\": false") != std::string::npos;
    return {!off, text(fieldAfter(dump, "\"name\": \"Text\"", "text")),
            text(fieldAfter(dump, "\"name\": \"English\"", "text"))};
}

// Frames until the main menu has opened (the boot scene hands over at frame 180).
const char* kToTheMainMenu = "182";

struct PrefsPath : testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "strikewing-prefs-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ignored)) {
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(dir, ignored);
    }
    // The game's own default path, under the $XDG_DATA_HOME the runs are given.
    fs::path ownPath() const { return dir / "data" / "strikewing" / "prefs.db"; }

    // A game that blocked (opening a FIFO) is ended by the alarm instead of hanging the test.
    test::ProcessResult run(const std::vector<std::string>& args,
                            const std::function<void()>& alsoInChild = {}) const {
        const std::string data = (dir / "data").string();
        return test::runProcess(STRIKEWING_EXE, args, [&] {
            setenv("XDG_DATA_HOME", data.c_str(), 1);
            alarm(30);
            if (alsoInChild) alsoInChild();
        });
    }
};

// ---- what is not a store is refused and left alone

struct NotAStore {
    const char* name;
    // Makes it at `path` (`dir` is free for other things); false if this machine cannot.
    bool (*make)(const fs::path& path, const fs::path& dir);
    const char* is;  // how the refusal names it
    bool gamesOwnPath = false;
};

void PrintTo(const NotAStore& c, std::ostream* out) {
    *out << c.name;
}

const NotAStore kNotStores[] = {
    {"CharacterDevice",
     [](const fs::path& p, const fs::path&) {
         return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // what /dev/null is
     },
     "a character device"},
    {"Fifo", [](const fs::path& p, const fs::path&) { return mkfifo(p.c_str(), 0644) == 0; },
     "a FIFO"},
    {"TextFile",
     [](const fs::path& p, const fs::path&) {
         writeBytes(p, "coins = 1500\nvehicle = 2\n");
         return true;
     },
     "a file that is not an SQLite database"},
    {"Directory",
     [](const fs::path& p, const fs::path&) {
         fs::create_directory(p);
         writeBytes(p / "notes.txt", "mine");
         return true;
     },
     "a directory"},
    {"SymlinkToADirectory",
     [](const fs::path& p, const fs::path& d) {
         fs::create_directory(d / "elsewhere");
         fs::create_directory_symlink(d / "elsewhere", p);
         return true;
     },
     "a symlink to {dir}/elsewhere, a directory"},
    {"SymlinkToAFifo",
     [](const fs::path& p, const fs::path& d) {
         if (mkfifo((d / "pipe").c_str(), 0644) != 0) return false;
         fs::create_symlink(d / "pipe", p);
         return true;
     },
     "a symlink to {dir}/pipe, a FIFO"},
    {"SymlinkToNothing",
     [](const fs::path& p, const fs::path& d) {
         fs::create_symlink(d / "gone.db", p);
         return true;
     },
     "a symlink to nothing"},
    {"DirectoryAtTheGamesOwnPath",
     [](const fs::path& p, const fs::path&) {
         fs::create_directories(p);
         return true;
     },
     "a directory", true},
};

struct PrefsRefusedTest : PrefsPath, testing::WithParamInterface<NotAStore> {};

TEST_P(PrefsRefusedTest, IsRefusedWithOneLineAndLeftUntouched) {
    const NotAStore& c = GetParam();
    const fs::path path = c.gamesOwnPath ? ownPath() : dir / "prefs.db";
    fs::create_directories(path.parent_path());
    if (!c.make(path, dir)) {
        if (errno == EPERM)
            GTEST_SKIP() << "cannot make " << c.name << " here: " << std::strerror(errno);
        FAIL() << "cannot make " << c.name << ": " << std::strerror(errno);
    }
    const std::string before = fingerprint(path);
    const std::vector<std::string> namesBefore = namesIn(path.parent_path());

    std::vector<std::string> args = {"--headless", "--frames", "1"};
    if (!c.gamesOwnPath) args.insert(args.end(), {"--prefs", path.string()});
    const test::ProcessResult r = run(args);

    EXPECT_EQ(r.exitCode, 2) << r.err;
    std::string is = c.is;
    if (const std::size_t at = is.find("{dir}"); at != std::string::npos)
        is.replace(at, 5, dir.string());
    EXPECT_EQ(test::lines(r.err),
              std::vector<std::string>{"strikewing: prefs: " + path.string() + " is " + is +
                                       ", not a preference database; left it untouched"});
    EXPECT_EQ(fingerprint(path), before) << "the game changed what the path names";
    EXPECT_EQ(namesIn(path.parent_path()), namesBefore) << "the game made files beside it";
}

INSTANTIATE_TEST_SUITE_P(Targets, PrefsRefusedTest, testing::ValuesIn(kNotStores),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a damaged store is moved aside, said on stderr and on the main menu

struct DamagedStore {
    const char* name;
    void (*make)(const fs::path& path);
    bool gamesOwnPath = false;
};

void PrintTo(const DamagedStore& c, std::ostream* out) {
    *out << c.name;
}

const DamagedStore kDamagedStores[] = {
    {"BadPage",
     [](const fs::path& p) {
         writeStore(p);
         std::string bytes = readBytes(p);
         bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
         writeBytes(p, bytes);
     }},
    {"WrongSchema",
     [](const fs::path& p) {
         runSql(p, "CREATE TABLE scores(name TEXT); PRAGMA user_version = 1;");
     }},
    {"HeaderOnly", [](const fs::path& p) { writeBytes(p, std::string("SQLite format 3\0", 16)); }},
    {"ScribbledHeaderAtTheGamesOwnPath",
     [](const fs::path& p) {
         writeStore(p);
         std::string bytes = readBytes(p);
         std::fill_n(bytes.begin(), 100, '\0');
         writeBytes(p, bytes);
     },
     true},
    {"TextAtTheGamesOwnPath", [](const fs::path& p) { writeBytes(p, "not a database"); }, true},
};

struct PrefsDamagedTest : PrefsPath, testing::WithParamInterface<DamagedStore> {};

TEST_P(PrefsDamagedTest, IsMovedAsideWithANotice) {
    const DamagedStore& c = GetParam();
    const fs::path path = c.gamesOwnPath ? ownPath() : dir / "prefs.db";
    fs::create_directories(path.parent_path());
    c.make(path);
    const std::string bytes = readBytes(path);

    std::vector<std::string> args = {"--headless", "--frames", kToTheMainMenu, "--dump-scene"};
    if (!c.gamesOwnPath) args.insert(args.end(), {"--prefs", path.string()});
    const test::ProcessResult r = run(args);

    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::optional<fs::path> moved = movedAside(path.parent_path());
    ASSERT_TRUE(moved) << "nothing was moved aside";
    EXPECT_TRUE(readBytes(*moved) == bytes) << "the damaged bytes changed";
    EXPECT_TRUE(startsAsSqlite(path)) << "no fresh store in its place";
    const std::vector<std::string> err = test::lines(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_EQ(err[0].rfind("strikewing: prefs: " + path.string() + " is unreadable (", 0), 0u)
        << err[0];
    EXPECT_TRUE(err[0].ends_with("; moved it aside to " + moved->string() + " and starting fresh"))
        << err[0];
    const MenuNotice notice = menuNotice(r.out);
    EXPECT_TRUE(notice.shown);
    const std::string name = moved->filename().string();
    EXPECT_EQ(notice.text, "旧存档已损坏，已保留为 " + name);
    EXPECT_EQ(notice.english, "An old save was damaged and kept as " + name);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsDamagedTest, testing::ValuesIn(kDamagedStores),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a store the game cannot write: progress stays in memory, and the game says so

constexpr uid_t kNobody = 65534;

struct Unwritable {
    const char* name;
    // Sets the store at `path` up so that the game cannot write it; returns what to do in
    // the game's process before it starts.
    std::function<void()> (*prepare)(const fs::path& path, std::optional<StoreLock>& otherCopy);
    const char* says;     // part of the one line on stderr
    const char* english;  // the main menu's notice
};

void PrintTo(const Unwritable& c, std::ostream* out) {
    *out << c.name;
}

const Unwritable kUnwritable[] = {
    {"AnotherCopyHoldsIt",
     [](const fs::path& p, std::optional<StoreLock>& otherCopy) -> std::function<void()> {
         otherCopy = StoreLock::take(p.string(), std::chrono::milliseconds(0));
         return {};
     },
     "another copy of the game is using ",
     "Another copy of the game is using the save: progress is not being saved"},
    {"ReadOnlyFolder",
     [](const fs::path& p, std::optional<StoreLock>&) -> std::function<void()> {
         fs::permissions(p.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                              fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         // Root writes anywhere: the game runs as nobody.
         return [] {
             if (geteuid() == 0 &&
                 (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                 _exit(99);
         };
     },
     "in memory only", "The save cannot be written: progress is not being saved"},
    {"FullDisk",
     [](const fs::path& p, std::optional<StoreLock>&) -> std::function<void()> {
         fs::remove(p);  // the first start, on a disk with no room left
         return [] {
             // An ignored SIGXFSZ stays ignored in the game, whose writes then fail with EFBIG.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit none{};
             getrlimit(RLIMIT_FSIZE, &none);
             none.rlim_cur = 0;
             setrlimit(RLIMIT_FSIZE, &none);
         };
     },
     "cannot create ", "The save cannot be written: progress is not being saved"},
};

struct PrefsUnwritableTest : PrefsPath, testing::WithParamInterface<Unwritable> {};

TEST_P(PrefsUnwritableTest, KeepsProgressInMemoryAndSaysSo) {
    const Unwritable& c = GetParam();
    const fs::path folder = dir / "saves";
    const fs::path path = folder / "prefs.db";
    fs::create_directories(folder);
    writeStore(path);
    std::optional<StoreLock> otherCopy;
    const std::function<void()> inGame = c.prepare(path, otherCopy);
    const std::string before = fs::exists(path) ? readBytes(path) : "";

    const test::ProcessResult r =
        run({"--headless", "--frames", kToTheMainMenu, "--dump-scene", "--prefs", path.string()},
            inGame);
    if (r.exitCode == 99) GTEST_SKIP() << "cannot run the game as an unprivileged user here";

    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> err = test::lines(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_EQ(err[0].rfind("strikewing: prefs: ", 0), 0u) << err[0];
    EXPECT_NE(err[0].find(path.string()), std::string::npos) << err[0];
    EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
    EXPECT_TRUE(err[0].ends_with("keeping preferences in memory only")) << err[0];
    EXPECT_TRUE((fs::exists(path) ? readBytes(path) : "") == before)
        << "the game wrote to a store it did not hold";
    EXPECT_FALSE(movedAside(folder)) << "a store was moved aside";
    const MenuNotice notice = menuNotice(r.out);
    EXPECT_TRUE(notice.shown);
    EXPECT_EQ(notice.english, c.english);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsUnwritableTest, testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

// A sound store: no line on stderr, no notice on the menu.
TEST_F(PrefsPath, ASoundStoreRunsQuietly) {
    const fs::path path = dir / "prefs.db";
    writeStore(path);
    const test::ProcessResult r =
        run({"--headless", "--frames", kToTheMainMenu, "--dump-scene", "--prefs", path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const MenuNotice notice = menuNotice(r.out);
    EXPECT_FALSE(notice.shown);
    EXPECT_EQ(notice.english, "");
}

}  // namespace
}  // namespace sw
