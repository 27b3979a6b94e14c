// Two copies of the game on one store: the store's lock lets one of them write. The other
// waits for it a moment, then runs on what the file held, in memory only; so no purchase
// either copy saw committed is lost or written over, and nothing is moved aside.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/prefs/store_lock.h"
#include "prefs_samples.h"
#include "prefs_test_support.h"

namespace sw::test {
namespace {

using State = PrefStoreStatus::State;

// One copy's run, as its reports told it.
struct CopyRun {
    std::string tag;
    State state = State::Refused;
    int committed = 0;  // the last item it saw saved to the file
};

CopyRun collect(ChildProcess& child, std::string tag) {
    CopyRun run{std::move(tag)};
    const auto state = nextReport(child, 30'000);
    EXPECT_TRUE(state) << run.tag << " did not open the store";
    if (state) run.state = static_cast<State>(*state);
    while (const auto item = nextReport(child, 30'000)) run.committed = *item;
    // The output ended with the copy: the kill only collects how it ended.
    const int status = child.kill9();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << run.tag << " ended with status " << status;
    return run;
}

// The items the copy with `tag` has in the file, which must be 1..n with none skipped.
int storedItems(const PrefStore& store, const std::string& tag) {
    int count = 0;
    for (const PrefEntry& entry : store.entries()) count += entry.key.rfind(tag, 0) == 0;
    for (int item = 1; item <= count; ++item) {
        EXPECT_EQ(store.getInt(tag + std::to_string(item)), 1)
            << tag << item << " is missing while later items are stored";
    }
    return count;
}

TEST(PrefLockTest, TwoCopiesStartedTogetherLoseNothing) {
    constexpr int kRuns = 20;
    constexpr int kItems = 25;
    constexpr std::int32_t kStartCoins = 1000;
    int runsWithACopyInMemory = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        // Every other run starts on a store made before; the others both find none.
        const bool madeBefore = run % 2 == 1;
        if (madeBefore) {
            Log log;
            PrefStore::open(path, log)->setInt(kCoinsKey, kStartCoins);
        }
        // Half the runs the second copy gives up on the lock at once; in the others it
        // waits long enough for the first to finish.
        const bool waits = run % 4 >= 2;
        const std::string lockWaitMs = waits ? "20000" : "0";
        const auto a = startHelper({"share", path, "A", std::to_string(kItems), lockWaitMs});
        const auto b = startHelper({"share", path, "B", std::to_string(kItems), lockWaitMs});
        const CopyRun copies[] = {collect(*a, "A"), collect(*b, "B")};

        Log log;
        auto store = PrefStore::open(path, log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        int owned = 0;
        int saving = 0;
        for (const CopyRun& copy : copies) {
            const int items = storedItems(*store, copy.tag);
            owned += items;
            if (copy.state == State::Saving) {
                ++saving;
                EXPECT_EQ(items, kItems) << copy.tag << " saved to the file but lost items";
                EXPECT_EQ(copy.committed, kItems) << copy.tag;
            } else {
                EXPECT_EQ(copy.state, State::InUse) << copy.tag;
                EXPECT_EQ(items, 0) << copy.tag << " wrote to the file without the lock";
                EXPECT_EQ(copy.committed, 0) << copy.tag;
            }
        }
        EXPECT_EQ(saving, waits ? 2 : saving) << "a copy that waited did not get the store";
        EXPECT_GE(saving, 1);
        if (saving < 2) ++runsWithACopyInMemory;
        EXPECT_EQ(store->getInt(kCoinsKey), (madeBefore ? kStartCoins : 0) - owned)
            << "a purchase was written over by the other copy";
        for (const std::string& name : dir.listing())
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
    EXPECT_GT(runsWithACopyInMemory, 0) << "the copies never overlapped";
}

// In one process as in two: a second store on a file another store holds sees what was
// committed, and neither writes to the file nor moves it aside, damaged or not.
struct HeldCase {
    const char* name;
    bool damaged;
};

void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefHeldStoreTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(PrefHeldStoreTest, ASecondStoreRunsInMemoryAndSaysSo) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Log log;
        PrefStore::open(path, log)->setInt(kCoinsKey, 10);
    }
    if (GetParam().damaged) {
        std::string bytes = readBytes(path);
        bytes.replace(4096, 4096, std::string(4096, '\x5a'));
        writeBytes(path, bytes);
    }
    const std::string bytes = readBytes(path);
    const StoreLock held = StoreLock::take(path, std::chrono::milliseconds(0));
    ASSERT_TRUE(held.held());

    PrefStoreDef def;
    def.path = path;
    def.gamesOwnPath = true;  // where a damaged file would be moved aside by its holder
    def.lockWait = std::chrono::milliseconds(30);
    std::vector<std::string> notices;
    def.onNotice = [&notices](const std::string& text) { notices.push_back(text); };
    {
        Log log;
        auto second = PrefStore::open(def, log);
        EXPECT_EQ(second->status().state, State::InUse);
        EXPECT_EQ(second->getInt(kCoinsKey), GetParam().damaged ? 0 : 10);
        second->setInt(kCoinsKey, 99);
        second->endFrame();
        second->drain();
        EXPECT_EQ(second->getInt(kCoinsKey), 99);
    }
    EXPECT_TRUE(readBytes(path) == bytes) << "the second store wrote to the file";
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].find("prefs: another copy of the game is using " + path), 0u)
        << notices[0];
    EXPECT_NE(notices[0].find("in memory only"), std::string::npos) << notices[0];
    for (const std::string& name : dir.listing())
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefHeldStoreTest,
                         ::testing::Values(HeldCase{"Sound", false}, HeldCase{"Damaged", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test
