// The preference file of a game killed at any moment. The real executable plays a road
// headless on a fresh file and is killed with SIGKILL at a random moment, over and over.
// After each kill SQLite must find the file sound (integrity_check says "ok") and holding
// exactly one of the states a whole run passes through at its frame ends: the writer
// commits each frame's changed keys in one transaction, so a purchase (price taken,
// aircraft owned) is never found half made and a win never half banked. A reference run on
// a fresh file, with --log-prefs printing each frame's batch, gives those states; the
// first of them is the empty store (no file yet).
//
// Each road is killed STRIKEWING_KILL_RUNS times (default 30, or 8 in a sanitizer build,
// whose game runs several times slower). The kill moments come from STRIKEWING_KILL_SEED, by
// default a fresh seed printed at the start; set it to a failure's seed to aim the kills
// at the same moments again. A long run, from build/release (past CTest's time limit):
//
//     STRIKEWING_KILL_RUNS=2000 tests/scenario/test_scenario_prefs_kill
//
// Half the kills come at a random time after the start (start-up, opening the file, any
// frame, the exit); the others up to a few milliseconds after the game prints a random
// batch, while the writer commits it or the ones after it.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <bit>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "headless_run.h"
#include "support/child_process.h"

namespace sw {
namespace {

using test::ChildProcess;
using Clock = ChildProcess::Clock;
using std::chrono::microseconds;

// key -> "<type> <value>", the way the game prints a preference.
using PrefState = std::map<std::string, std::string>;

// ---------------------------------------------------------------------------------------
// The states of a whole run

struct Reference {
    std::vector<PrefState> states;      // [0]: the fresh store, empty
    std::vector<std::uint64_t> frames;  // the frame whose batch made states[i + 1]
    Clock::duration length{};           // how long the whole run took
};

// "prefs <frame> <key> <type> <value>": the frame and the key; `rest` gets "<type> <value>".
std::optional<std::pair<std::uint64_t, std::string>> parsePrefsLine(const std::string& line,
                                                                    std::string& rest) {
    constexpr std::string_view kTag = "prefs ";
    if (line.rfind(kTag, 0) != 0) return std::nullopt;
    const std::size_t frameEnd = line.find(' ', kTag.size());
    const std::size_t keyEnd = line.find(' ', frameEnd + 1);
    if (frameEnd == std::string::npos || keyEnd == std::string::npos) return std::nullopt;
    rest = line.substr(keyEnd + 1);
    return std::pair{std::stoull(line.substr(kTag.size(), frameEnd - kTag.size())),
                     line.substr(frameEnd + 1, keyEnd - frameEnd - 1)};
}

Reference playReference(const std::vector<std::string>& args) {
    Reference reference;
    reference.states.emplace_back();
    const Clock::time_point start = Clock::now();
    const test::ProcessResult run = test::runProcess(STRIKEWING_EXE, args);
    reference.length = Clock::now() - start;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& line : test::lines(run.out)) {
        std::string value;
        const auto parsed = parsePrefsLine(line, value);
        if (!parsed) continue;
        const auto& [frame, key] = *parsed;
        if (reference.frames.empty() || reference.frames.back() != frame) {
            reference.states.push_back(reference.states.back());
            reference.frames.push_back(frame);
        }
        reference.states.back()[key] = value;
    }
    return reference;
}

// ---------------------------------------------------------------------------------------
// The file as SQLite finds it

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct FileFound {
    std::string problem;  // empty: SQLite read it through
    std::string integrity;
    PrefState contents;
};

Statement prepare(sqlite3* db, const char* sql, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        problem = fmt::format("{}: {}", sql, sqlite3_errmsg(db));
    return Statement(raw);
}

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// The row's "<type> <value>" as the game prints it; empty for a kind the game never writes.
std::string valueText(sqlite3_stmt* row) {
    switch (sqlite3_column_int(row, 1)) {
        case 0:
            return fmt::format("int {}", sqlite3_column_int64(row, 2));
        case 1:  // the float's bit pattern
            return fmt::format(
                "float {}",
                std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(row, 2))));
        case 2:
            return "string " + columnText(row, 2);
        default:
            return {};
    }
}

// Opens the file as the game's next start would, read-write, so SQLite recovers what the
// killed run left in the WAL.
FileFound readStoreFile(const std::filesystem::path& path) {
    FileFound found;
    if (!std::filesystem::exists(path)) {
        found.integrity = "ok";  // no file: the empty store
        return found;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    if (rc != SQLITE_OK) {
        found.problem = fmt::format("cannot open: {}", sqlite3_errstr(rc));
        return found;
    }
    Statement check = prepare(raw, "PRAGMA integrity_check", found.problem);
    if (!check) return found;
    while (sqlite3_step(check.get()) == SQLITE_ROW)
        found.integrity += (found.integrity.empty() ? "" : "; ") + columnText(check.get(), 0);

    Statement table =
        prepare(raw, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", found.problem);
    if (!table || sqlite3_step(table.get()) != SQLITE_ROW) return found;
    // A new store is built under another name and renamed into place whole, so a file at
    // the path always has its table.
    if (sqlite3_column_int(table.get(), 0) == 0) {
        found.problem = "a file without its table: a half-made store";
        return found;
    }

    Statement rows = prepare(raw, "SELECT key, kind, value FROM prefs", found.problem);
    if (!rows) return found;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string key = columnText(rows.get(), 0);
        const std::string value = valueText(rows.get());
        if (value.empty()) found.problem = fmt::format("key '{}' has an unknown kind", key);
        found.contents[key] = value;
    }
    if (step != SQLITE_DONE) found.problem = fmt::format("reading: {}", sqlite3_errmsg(raw));
    return found;
}

// ---------------------------------------------------------------------------------------
// Telling a failure

std::string stateName(const Reference& reference, std::size_t index) {
    return index == 0 ? "the empty store"
                      : fmt::format("the state after frame {}", reference.frames[index - 1]);
}

// What sets `found` apart from the reference state nearest to it.
std::string differences(const Reference& reference, const PrefState& found) {
    std::size_t nearest = 0, fewest = SIZE_MAX;
    std::vector<std::string> nearestLines;
    for (std::size_t i = 0; i < reference.states.size(); ++i) {
        std::vector<std::string> lines;
        const PrefState& state = reference.states[i];
        for (const auto& [key, value] : found) {
            const auto it = state.find(key);
            if (it == state.end())
                lines.push_back(fmt::format("  {} {} (not in it)", key, value));
            else if (it->second != value)
                lines.push_back(fmt::format("  {} {} (it has {})", key, value, it->second));
        }
        for (const auto& [key, value] : state)
            if (!found.count(key))
                lines.push_back(fmt::format("  {} missing (it has {})", key, value));
        if (lines.size() < fewest) {
            fewest = lines.size();
            nearest = i;
            nearestLines = std::move(lines);
        }
    }
    std::string text =
        fmt::format("nearest is {}; the file differs in", stateName(reference, nearest));
    for (const std::string& line : nearestLines) text += "\n" + line;
    return text;
}

// ---------------------------------------------------------------------------------------
// Killing

struct KillMoment {
    std::optional<std::uint64_t> afterFrame;  // none: counted from the start
    microseconds delay{};
};

std::string describe(const KillMoment& moment) {
    return moment.afterFrame ? fmt::format("killed {} us after frame {}'s batch",
                                           moment.delay.count(), *moment.afterFrame)
                             : fmt::format("killed {} us after the start", moment.delay.count());
}

KillMoment pickMoment(std::mt19937_64& random, const Reference& reference) {
    constexpr microseconds kAfterBatch{3000};  // the commit of a batch and a few after it
    KillMoment moment;
    if (!reference.frames.empty() && random() % 2 == 0) {
        moment.afterFrame = reference.frames[random() % reference.frames.size()];
        moment.delay = microseconds(random() % (kAfterBatch.count() + 1));
    } else {
        const auto length = std::chrono::duration_cast<microseconds>(reference.length).count();
        moment.delay = microseconds(random() % (length + 1));
    }
    return moment;
}

// Starts the game and kills it at `moment`; returns its wait status.
int killAt(const KillMoment& moment, const std::vector<std::string>& args) {
    ChildProcess game(STRIKEWING_EXE, args);
    Clock::time_point from = Clock::now();
    if (moment.afterFrame) {
        const Clock::time_point giveUp = from + std::chrono::minutes(2);
        std::string value;
        while (const std::optional<std::string> line = game.nextLine(giveUp)) {
            const auto parsed = parsePrefsLine(*line, value);
            if (parsed && parsed->first >= *moment.afterFrame) break;
        }
        from = Clock::now();
    }
    game.discardOutputUntil(from + moment.delay);
    return game.kill9();
}

int positiveFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 1 || value > 1'000'000) {
        ADD_FAILURE() << name << "=" << text << ": expected a whole number from 1 to 1000000";
        return fallback;
    }
    return static_cast<int>(value);
}

std::uint64_t killSeed() {
    if (const char* text = std::getenv("STRIKEWING_KILL_SEED")) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text, &end, 10);
        if (*text != '\0' && *end == '\0') return value;
        ADD_FAILURE() << "STRIKEWING_KILL_SEED=" << text << ": expected a whole number";
    }
    return std::random_device{}();
}

#ifdef STRIKEWING_SANITIZE
constexpr int kDefaultKills = 8;  // the sanitized game runs several times slower
#else
constexpr int kDefaultKills = 30;
#endif

// ---------------------------------------------------------------------------------------
// The roads

struct Road {
    const char* name;
    std::vector<std::string> args;  // besides --headless, --log-prefs and --prefs
    // A key and value of the last state: the road did what it is there for.
    std::pair<std::string, std::string> goal;
};

const Road kRoads[] = {
    // The pilot wins Level1 (frame 1310) and the results bank its coins (frame 1341).
    {"WonLevel", {"--scene", "Level1", "--pilot", "--frames", "1400"}, {"TotalEarning", "int 750"}},
    // From the boot scene: three wins of Level1, then the second aircraft bought (price
    // taken and aircraft owned in one frame), chosen and flown to a fourth win.
    {"ThreeWinsAndAPurchase",
     {"--pilot", "--replay", (test::kReplays / "road-buy-second-aircraft.replay").string()},
     {"Vehicle2", "int 1"}},
};

// A failure names the road, not its bytes.
void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

class PrefsKillTest : public ::testing::TestWithParam<Road> {};

TEST_P(PrefsKillTest, AKilledRunLeavesASoundFileInAFrameEndState) {
    const test::PrefsFile file(std::string("kill-") + GetParam().name);
    std::vector<std::string> args{"--headless", "--log-prefs", "--prefs", file.path.string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());

    const Reference reference = playReference(args);
    const auto& [goalKey, goalValue] = GetParam().goal;
    const PrefState& last = reference.states.back();
    ASSERT_TRUE(last.count(goalKey) && last.at(goalKey) == goalValue)
        << "the road never saved " << goalKey << " " << goalValue;
    // A run left to finish leaves its last state: the reading below sees what the game wrote.
    const FileFound finished = readStoreFile(file.path);
    ASSERT_EQ(finished.problem, "");
    ASSERT_EQ(finished.integrity, "ok");
    ASSERT_EQ(finished.contents, reference.states.back())
        << differences(reference, finished.contents);

    const int kills = positiveFromEnvironment("STRIKEWING_KILL_RUNS", kDefaultKills);
    const std::uint64_t seed = killSeed();
    std::cout << "[ kill     ] " << kills << " kills, STRIKEWING_KILL_SEED=" << seed << "\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);
    for (int kill = 0; kill < kills; ++kill) {
        const KillMoment moment = pickMoment(random, reference);
        SCOPED_TRACE(fmt::format("kill {} of seed {}: {}", kill, seed, describe(moment)));
        file.remove();
        const int status = killAt(moment, args);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool finishedFirst = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(killed || finishedFirst) << "the game stopped on its own, status " << status;

        const FileFound found = readStoreFile(file.path);
        ASSERT_EQ(found.problem, "");
        ASSERT_EQ(found.integrity, "ok");
        const bool known = std::find(reference.states.begin(), reference.states.end(),
                                     found.contents) != reference.states.end();
        ASSERT_TRUE(known) << "the file holds no state a frame ended with; "
                           << differences(reference, found.contents);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, PrefsKillTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw
