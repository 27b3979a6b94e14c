// The first start of the game, killed with SIGKILL while it makes its store: however
// early or late the kill lands, the next start finds either no store or a whole one,
// never a half-made file it would take for damage and move aside.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "prefs_samples.h"
#include "prefs_test_support.h"

namespace sw::test {
namespace {

TEST(PrefCreationTest, AKillWhileTheStoreIsMadeLeavesNoHalfMadeFile) {
    constexpr int kKills = 100;
    // Making a store here takes a few milliseconds (two fsyncs and a rename); the kills
    // spread over a little more than that, counted from just before the store opens.
    constexpr int kLatestKillUs = 15'000;
    std::mt19937 random(0xc4ea7e);
    int killedBeforeOpen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(::testing::Message() << "kill " << kill);
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        HelperChild child({"create", path});
        ASSERT_EQ(child.nextReport(10'000), kOpening) << "the helper did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % kLatestKillUs));
        const int status = child.kill9();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped on its own, status " << status;
        if (!child.nextReport(0)) ++killedBeforeOpen;

        {
            Log log;
            auto store = PrefStore::open(path, log);
            ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
            ASSERT_EQ(store->status().state, PrefStoreStatus::State::Saving);
            store->setInt("Coins", kill);
        }
        Log log;
        auto store = PrefStore::open(path, log);
        EXPECT_EQ(store->getInt("Coins"), kill) << "the store made after the kill does not work";
        for (const std::string& name : dir.listing()) {
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
            EXPECT_EQ(name.find("creating"), std::string::npos) << "left behind: " << name;
        }
    }
    // Both sides of the window were hit: some kills before the store was whole, some after.
    RecordProperty("killedBeforeOpen", killedBeforeOpen);
    EXPECT_GT(killedBeforeOpen, 0);
    EXPECT_LT(killedBeforeOpen, kKills);
}

}  // namespace
}  // namespace sw::test
