#pragma once
// Values the tests write and read back: the edges of each type, Chinese text, and the
// keys of the shop purchase loop the crash test runs in a child process.

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace sw::test {

struct SampleValue {
    std::string key;
    PrefValue value;
};

inline std::vector<SampleValue> sampleValues() {
    using namespace std::string_literals;
    return {
        {"Coins", std::int32_t{1234567}},
        {"coins", std::int32_t{1}},  // keys are case-sensitive
        {"Lowest", std::numeric_limits<std::int32_t>::min()},
        {"Highest", std::numeric_limits<std::int32_t>::max()},
        {"WrittenZero", std::int32_t{0}},
        {"Volume", 0.1f},
        {"NegativeZero", -0.0f},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"NaNWithPayload", std::bit_cast<float>(std::uint32_t{0x7fc01234})},
        {"Denormal", std::bit_cast<float>(std::uint32_t{1})},
        {"Largest", std::numeric_limits<float>::max()},
        {"PilotName", "王小明"s},
        {"ShopBanner", "商店：购买新战机！限时优惠 🚀"s},
        {"Empty", ""s},
        {"WithNul", "a\0b"s},
    };
}

// The crash test's shop: every purchase takes the item's price from "TotalEarning" and
// sets the item's key to 1 in the same frame.
inline constexpr std::int32_t kStartBalance = 1'000'000'000;
inline constexpr const char* kBalanceKey = "TotalEarning";

inline std::int32_t priceOf(int item) {
    return 10 + item % 17;
}
inline std::string itemKey(int item) {
    return fmt::format("Item{:07}", item);
}
// The two copies of the share test take a coin each from "Coins" for every item they buy.
inline constexpr const char* kCoinsKey = "Coins";
// What the create helper reports just before it opens the store.
inline constexpr std::int32_t kOpening = -1;

inline std::optional<int> itemNumber(const std::string& key) {
    if (key.size() != 11 || key.rfind("Item", 0) != 0) return std::nullopt;
    return std::stoi(key.substr(4));
}

}  // namespace sw::test
