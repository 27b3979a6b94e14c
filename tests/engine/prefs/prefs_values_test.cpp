// What a key reads back, for the in-memory store and for the store on a real file (which
// is reopened so the values come from disk).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>

#include "prefs_samples.h"
#include "prefs_test_support.h"

namespace sw::test {
namespace {

void setValue(PrefStore& store, const std::string& key, const PrefValue& value) {
    // The visitor is compiled once for each type the variant holds, so the branches must be if
    // constexpr: a string could not be passed to setInt even in a branch that never runs.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>)
                store.setInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.setFloat(key, v);
            else
                store.setString(key, v);
        },
        value);
}

// Every TEST_P below runs twice, with the parameter false for the memory store and true for a
// store on a file in the test's own folder.
class PrefValuesTest : public ::testing::TestWithParam<bool> {
  protected:
    bool onFile() const { return GetParam(); }
    std::unique_ptr<PrefStore> open() {
        return PrefStore::open(onFile() ? dir.file("prefs.db") : "", log);
    }
    // The file store is closed and opened again; the memory store keeps going.
    void reopen(std::unique_ptr<PrefStore>& store) {
        // Ending the frame in both cases keeps the two runs alike: what follows reads values from
        // a finished frame.
        store->endFrame();
        if (!onFile()) return;
        // The old store has to be gone before the new one opens. Assigning open() directly would
        // run the open first, with two stores on one file at that moment.
        store.reset();
        store = open();
    }

    // The folder and the log belong to the fixture, so they outlive the store, which is a local of
    // each test body and still uses them when it is destroyed.
    TempDir dir;
    Log log;
};

TEST_P(PrefValuesTest, KeysNeverWrittenReadAsZero) {
    auto store = open();
    // One written key, so that the missing ones are looked up in a store that is not empty.
    store->setInt("Coins", 3);
    reopen(store);
    EXPECT_EQ(store->getInt("Missing"), 0);
    // Comparing bits also rules out -0.0f, which == would accept as zero.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("Missing")), 0u);
    EXPECT_EQ(store->getString("Missing"), "");
    EXPECT_EQ(store->getInt("coins"), 0) << "keys are case-sensitive";
    EXPECT_TRUE(log.lines().empty());
}

// A setting with a default other than zero: the fallback stands in for a key never written
// with the type asked for, and never for a written value, zero included.
TEST_P(PrefValuesTest, TheFallbackStandsInOnlyForAKeyNotWrittenWithThatType) {
    auto store = open();
    store->setInt("Zero", 0);
    store->setFloat("FloatZero", 0.0f);
    // Text that looks like a number: asking for an int must give the fallback 10, not a parsed 7.
    store->setString("Text", "7");
    reopen(store);
    EXPECT_EQ(store->getInt("Missing", 10), 10);
    EXPECT_EQ(store->getInt("Zero", 10), 0);
    EXPECT_EQ(store->getInt("Text", 10), 10);
    EXPECT_EQ(store->getInt("FloatZero", 10), 10);
    EXPECT_EQ(store->getFloat("Missing", -0.8f), -0.8f);
    EXPECT_EQ(store->getFloat("FloatZero", -0.8f), 0.0f);
    // "Zero" was written as an int, so for getFloat it counts as not written and the fallback
    // wins, while getInt above returns the stored 0.
    EXPECT_EQ(store->getFloat("Zero", -0.8f), -0.8f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(PrefValuesTest, ValuesComeBackExactly) {
    auto store = open();
    for (const SampleValue& sample : sampleValues()) setValue(*store, sample.key, sample.value);
    // The first round reads before any endFrame, so it checks that writes of the current frame are
    // visible at once. The second reads what the reopened store loaded.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "before reopening" : "after reopening");
        for (const SampleValue& sample : sampleValues()) {
            // entries() carries the stored type along with the value; a typed getter would hide a
            // wrong type behind its zero.
            const std::vector<PrefEntry> entries = store->entries();
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&](const PrefEntry& e) { return e.key == sample.key; });
            ASSERT_NE(it, entries.end()) << sample.key;
            EXPECT_TRUE(sameValue(it->value, sample.value))
                << sample.key << ": " << describe(it->value) << " instead of "
                << describe(sample.value);
        }
        reopen(store);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(PrefValuesTest, ReadingAsAnotherTypeGivesThatTypesZero) {
    auto store = open();
    for (const SampleValue& sample : sampleValues()) setValue(*store, sample.key, sample.value);
    reopen(store);
    for (const SampleValue& sample : sampleValues()) {
        SCOPED_TRACE(sample.key);
        const PrefValue& v = sample.value;
        // Each sample skips the getter of its own type and goes through the other two: "Coins",
        // the int 1234567, must read as 0.0f and as an empty string.
        if (!std::holds_alternative<std::int32_t>(v)) {
            EXPECT_EQ(store->getInt(sample.key), 0);
        }
        if (!std::holds_alternative<float>(v)) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat(sample.key)), 0u);
        }
        if (!std::holds_alternative<std::string>(v)) {
            EXPECT_EQ(store->getString(sample.key), "");
        }
    }
}

TEST_P(PrefValuesTest, WritingAnotherTypeReplacesTheKey) {
    auto store = open();
    store->setInt("Best", 5);
    // "Best" changes type after its int was saved, whereas "Speed" changes type within a single
    // frame, so both ways of replacing a value are covered.
    reopen(store);
    store->setString("Best", "第一名");
    store->setFloat("Speed", 1.5f);
    store->setInt("Speed", 2);  // same frame: the last write wins
    reopen(store);
    EXPECT_EQ(store->getInt("Best"), 0);
    EXPECT_EQ(store->getString("Best"), "第一名");
    EXPECT_EQ(store->getFloat("Speed"), 0.0f);
    EXPECT_EQ(store->getInt("Speed"), 2);
    const std::vector<PrefEntry> entries = store->entries();
    // Two entries, not four: the old type's value must not linger beside the new one. They come
    // sorted, so index 0 is "Best" and index 1 is "Speed".
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(sameValue(entries[0].value, PrefValue(std::string("第一名"))));
    EXPECT_TRUE(sameValue(entries[1].value, PrefValue(std::int32_t{2})));
}

TEST_P(PrefValuesTest, EntriesListEveryKeySortedByKey) {
    auto store = open();
    for (const char* key : {"b", "Zeta", "a", "aa", "Alpha", "B", "a1"}) store->setInt(key, 1);
    reopen(store);
    std::vector<std::string> keys;
    for (const PrefEntry& entry : store->entries()) keys.push_back(entry.key);
    // Plain byte order: capitals come before small letters, digits before letters, and a prefix
    // before the longer key, hence "a", "a1", "aa".
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "B", "Zeta", "a", "a1", "aa", "b"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefValuesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnFile" : "InMemory"; });

TEST(PrefMemoryStore, EmptyPathTouchesNoFiles) {
    TempDir dir;
    const auto before = std::filesystem::current_path();
    // A file made under a relative name would land in the working directory, so that is pointed at
    // the empty scratch folder for the test.
    std::filesystem::current_path(dir.path());
    {
        // The inner scope destroys the store before the folder is listed, so a file written on
        // closing would be noticed too.
        Log log;
        auto store = PrefStore::open("", log);
        store->setInt("Coins", 9);
        store->endFrame();
        store->drain();
        EXPECT_EQ(store->getInt("Coins"), 9);
        EXPECT_TRUE(log.lines().empty());
    }
    // The working directory belongs to the whole process; it is put back before TempDir deletes
    // the folder, or later tests would run in a removed one.
    std::filesystem::current_path(before);
    EXPECT_TRUE(dir.listing().empty());
}

}  // namespace
}  // namespace sw::test
