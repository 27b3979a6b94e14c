// How the store's file follows the game: what reaches the disk and when, seen from a
// second connection or a second process.

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "prefs_samples.h"
#include "prefs_test_support.h"

namespace sw::test {
namespace {

// Writes through a PrefStore on a temporary file and looks at that file from outside, through an
// Observer, a helper process or a plain copy. Changes are set, handed over with `endFrame` and
// waited for with `drain`; only after that may a test expect them on disk, unless it closes the
// store instead. The fixture owns the folder, path and log, which outlive the stores the tests
// hold as locals.
class PrefFileTest : public ::testing::Test {
  protected:
    std::unique_ptr<PrefStore> open() { return PrefStore::open(path, log); }

    TempDir dir;
    std::string path = dir.file("prefs.db");
    Log log;
};

TEST_F(PrefFileTest, AnotherProcessReadsWhatOneWroteAndClosed) {
    ASSERT_EQ(runHelper({"write", path}), 0) << "the writing process logged a problem";
    auto store = open();
    for (const SampleValue& sample : sampleValues()) {
        const std::vector<PrefEntry> entries = store->entries();
        // Searches the entries rather than calling a getter, so a missing key is told apart from
        // one holding a default.
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const PrefEntry& e) { return e.key == sample.key; });
        ASSERT_NE(it, entries.end()) << sample.key;
        EXPECT_TRUE(sameValue(it->value, sample.value))
            << sample.key << ": " << describe(it->value);
    }
    // The key ends up holding a float: the getter of the other type gives 0, not a converted 2.
    EXPECT_EQ(store->getInt("Replaced"), 0);
    EXPECT_EQ(store->getFloat("Replaced"), 2.5f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefFileTest, DrainWaitsUntilTheFrameIsCommitted) {
    auto store = open();
    Observer observer(path);
    for (std::int32_t coins = 1; coins <= 20; ++coins) {
        store->setInt("Coins", coins);
        store->setInt("Frame", coins);
        store->endFrame();
        // Without this wait the observer could look before the frame is committed and read the
        // previous number.
        store->drain();
        EXPECT_EQ(observer.storedInt("Coins"), coins);
        EXPECT_EQ(observer.storedInt("Frame"), coins);
    }
}

TEST_F(PrefFileTest, ClosingSavesChangesNotYetHandedOver) {
    auto store = open();
    store->setInt("Handed", 1);
    store->endFrame();
    store->setInt("NotHanded", 2);
    // Destroying the store has to save both values, though `NotHanded` was never passed on by
    // `endFrame`.
    store.reset();
    Observer observer(path);
    EXPECT_EQ(observer.storedInt("Handed"), 1);
    EXPECT_EQ(observer.storedInt("NotHanded"), 2);
}

// The writer folds the WAL into the main file every few dozen frames, without waiting for
// the store to close: a copy of the main file alone already holds the early frames.
TEST_F(PrefFileTest, CheckpointsRunWhileTheStoreIsOpen) {
    auto store = open();
    for (std::int32_t frame = 1; frame <= 40; ++frame) {
        store->setInt("Frame", frame);
        store->endFrame();
    }
    store->drain();
    const std::string copy = dir.file("main-only.db");
    writeBytes(copy, readBytes(path));
    // With a -wal beside the copy, SQLite would read the later frames from it and the check would
    // prove nothing.
    ASSERT_FALSE(fileExists(copy + "-wal"));
    Observer observer(copy);
    const auto frame = observer.storedInt("Frame");
    ASSERT_TRUE(frame) << "the main file holds nothing yet";
    // Of 40 frames, up to the last 8 may still be only in the WAL.
    EXPECT_GE(*frame, 32);
}

struct Rewrite {
    const char* name;
    PrefValue first;
    PrefValue second;
    bool changes;
};

void PrintTo(const Rewrite& rewrite, std::ostream* out) {
    *out << rewrite.name;
}

class PrefRewriteTest : public PrefFileTest, public ::testing::WithParamInterface<Rewrite> {};

void setValue(PrefStore& store, const PrefValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time; with a plain `if`, each would have to
            // compile for all three types, and `setInt` with a string would not.
            if constexpr (std::is_same_v<T, std::int32_t>)
                store.setInt("Key", v);
            else if constexpr (std::is_same_v<T, float>)
                store.setFloat("Key", v);
            else
                store.setString("Key", v);
        },
        value);
}

// Only a real change makes a transaction; data_version moves with every commit made by
// another connection.
TEST_P(PrefRewriteTest, OnlyAChangedValueIsCommitted) {
    const Rewrite& rewrite = GetParam();
    auto store = open();
    setValue(*store, rewrite.first);
    store->endFrame();
    // The first value must be on disk before the version is read, or its own commit would count as
    // a change.
    store->drain();
    Observer observer(path);
    const std::int64_t before = observer.dataVersion();
    // Setting the value 100 times in one frame must still commit nothing when it equals the stored
    // one.
    for (int i = 0; i < 100; ++i) setValue(*store, rewrite.second);
    store->endFrame();
    store->drain();
    EXPECT_EQ(observer.dataVersion() != before, rewrite.changes);
}

using namespace std::string_literals;
// A NaN never equals itself, so the SameNaN row passes only if values are compared by their bits.
// Likewise 0.0f equals -0.0f, yet their sign bits differ and a commit is expected.
const float kNaN = std::bit_cast<float>(std::uint32_t{0x7fc00001});
INSTANTIATE_TEST_SUITE_P(
    Values, PrefRewriteTest,
    ::testing::Values(Rewrite{"SameInt", std::int32_t{5}, std::int32_t{5}, false},
                      Rewrite{"OtherInt", std::int32_t{5}, std::int32_t{6}, true},
                      Rewrite{"SameString", "机库"s, "机库"s, false},
                      Rewrite{"OtherString", "机库"s, "机库 2"s, true},
                      Rewrite{"SameNaN", kNaN, kNaN, false},
                      Rewrite{"ZeroToNegativeZero", 0.0f, -0.0f, true},
                      Rewrite{"SameBitsAsOtherType", std::int32_t{0}, 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::test
