// The first start of the game, killed with SIGKILL while it makes its store: however
// early or late the kill lands, the next start finds either no store or a whole one,
// never a half-made file it would take for damage and move aside.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "prefs_samples.h"
#include "prefs_test_support.h"

namespace sw::test {
namespace {

// How long the helper takes, from just before it opens the store to a store made whole,
// on this machine as it runs now (the longest of a few tries).
std::chrono::microseconds timeToMakeAStore() {
    std::chrono::microseconds longest{0};
    for (int attempt = 0; attempt < 3; ++attempt) {
        TempDir dir;
        const auto child = startHelper({"create", dir.file("prefs.db")});
        EXPECT_EQ(nextReport(*child, 10'000), kOpening);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(nextReport(*child, 10'000)) << "the helper did not make its store";
        longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - start));
    }
    return longest;
}

TEST(PrefCreationTest, AKillWhileTheStoreIsMadeLeavesNoHalfMadeFile) {
    constexpr int kKills = 100;
    // The kills spread over twice the time making a store takes (a few milliseconds: one
    // fsync of the new file, a rename, one of the folder), counted from just before the
    // store opens, so some land before it is whole and some after.
    const auto latestKillUs = static_cast<unsigned>(2 * timeToMakeAStore().count()) + 1;
    std::mt19937 random(0xc4ea7e);
    int killedBeforeOpen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(::testing::Message() << "kill " << kill);
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        const auto child = startHelper({"create", path});
        ASSERT_EQ(nextReport(*child, 10'000), kOpening) << "the helper did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % latestKillUs));
        const int status = child->kill9();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper stopped on its own, status " << status;
        if (!nextReport(*child, 1'000)) ++killedBeforeOpen;  // at once: its output has ended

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
