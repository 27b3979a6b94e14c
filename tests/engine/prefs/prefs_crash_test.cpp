// A shop that is killed mid-purchase: a child process buys one item per frame (price off
// the balance and the item owned, in the same frame) and is killed with SIGKILL at a few
// hundred random moments. Each time, the file must hold whole purchases only, and every
// purchase the child had seen committed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <thread>

#include "prefs_samples.h"
#include "prefs_test_support.h"

namespace sw::test {
namespace {

struct Shop {
    int owned = 0;
    bool contiguous = true;  // items 1..owned, nothing skipped
    std::int64_t balance = 0;
    std::int64_t expectedBalance = kStartBalance;
};

Shop inspect(const PrefStore& store) {
    Shop shop;
    std::set<int> items;
    for (const PrefEntry& entry : store.entries()) {
        if (const auto item = itemNumber(entry.key)) {
            EXPECT_TRUE(sameValue(entry.value, PrefValue(std::int32_t{1}))) << entry.key;
            items.insert(*item);
            shop.expectedBalance -= priceOf(*item);
        }
    }
    shop.owned = static_cast<int>(items.size());
    shop.contiguous = items.empty() || (*items.begin() == 1 && *items.rbegin() == shop.owned);
    shop.balance = store.getInt(kBalanceKey);
    return shop;
}

TEST(PrefCrashTest, KilledShopKeepsWholeAndCommittedPurchases) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Log log;
        auto store = PrefStore::open(path, log);
        store->setInt(kBalanceKey, kStartBalance);
    }

    constexpr int kKills = 300;
    std::mt19937 random(0x5eed);
    int ownedBefore = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(::testing::Message() << "kill " << kill);
        const auto buyer = startHelper({"buy", path, std::to_string(random())});
        // Most kills land while buying; every eighth may hit start-up and opening.
        if (kill % 8 != 0) {
            ASSERT_EQ(nextReport(*buyer, 10'000), 0) << "the shop did not open";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        const int status = buyer->kill9();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the shop stopped on its own, status " << status;
        std::int32_t committed = 0;
        while (const auto report = nextReport(*buyer, 1'000))
            committed = std::max(committed, *report);

        Log log;
        auto store = PrefStore::open(path, log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        const Shop shop = inspect(*store);
        ASSERT_TRUE(shop.contiguous) << "purchases out of order: " << shop.owned << " owned";
        ASSERT_EQ(shop.balance, shop.expectedBalance)
            << "torn purchase with " << shop.owned << " owned";
        ASSERT_GE(shop.owned, committed) << "a purchase reported as committed is gone";
        ASSERT_GE(shop.owned, ownedBefore) << "a purchase from an earlier run is gone";
        ownedBefore = shop.owned;
    }
    RecordProperty("purchases", ownedBefore);
    for (const std::string& name : dir.listing()) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace sw::test
