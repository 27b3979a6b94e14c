// Saves that fail: the file is not allowed to grow (RLIMIT_FSIZE, so writes fail with
// EFBIG the way they fail on a full disk). The failure is logged, nothing of the frame
// is on disk, and the frame lands merged with a later save once there is room again.
// When the retry fails too, the player is told (a notice, and the store's state) that
// progress is not being saved, and told again once a save gets through.

#include <gtest/gtest.h>

#include "prefs_test_support.h"
#include "support/file_size_limit.h"

namespace sw::test {
namespace {

constexpr rlim_t kRoomForSmallFrames = 64 * 1024;

std::string longDiary() {
    std::string diary;
    while (diary.size() < 256 * 1024) diary += "第七关：击落敌机四十架。";
    return diary;
}

PrefStoreDef noticed(const std::string& path, std::vector<std::string>& notices) {
    PrefStoreDef def;
    def.path = path;
    def.onNotice = [&notices](const std::string& text) { notices.push_back(text); };
    return def;
}

TEST(PrefWriteFailure, FailedFrameIsKeptAndLandsWithALaterOne) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    Log log;
    std::vector<std::string> notices;
    auto store = PrefStore::open(noticed(path, notices), log);
    using State = PrefStoreStatus::State;
    store->setInt("Coins", 5);
    store->endFrame();
    store->drain();
    Observer observer(path);

    FileSizeLimit limit(kRoomForSmallFrames);
    store->setString("Diary", longDiary());
    store->setInt("Coins", 6);
    store->endFrame();
    store->drain();
    const auto failure = findLine(log, "failed");
    ASSERT_TRUE(failure) << "the failed save was not logged";
    EXPECT_NE(failure->find(path), std::string::npos) << *failure;
    EXPECT_NE(failure->find("retry"), std::string::npos) << *failure;
    EXPECT_EQ(observer.storedInt("Coins"), 5) << "part of the failed frame reached the file";
    EXPECT_FALSE(observer.hasKey("Diary")) << "part of the failed frame reached the file";
    EXPECT_EQ(store->status().state, State::Saving) << "one failure may still be retried";
    EXPECT_TRUE(notices.empty()) << notices.front();

    store->setInt("Coins", 7);  // still failing: merged into what is kept, the later value wins
    store->endFrame();
    store->drain();
    EXPECT_EQ(observer.storedInt("Coins"), 5);
    EXPECT_EQ(store->getInt("Coins"), 7) << "reads must not depend on the disk";
    EXPECT_EQ(store->status().state, State::SavesFailing);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(store->status().notice, notices[0]);
    EXPECT_NE(notices[0].find(path), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("progress is not being saved"), std::string::npos) << notices[0];

    limit.lift();
    store->setInt("Level", 3);
    store->endFrame();
    store->drain();
    EXPECT_TRUE(findLine(log, "failed attempts")) << "the late save was not logged";
    EXPECT_EQ(store->status().state, State::Saving);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[1].find("after 2 failed attempts"), std::string::npos) << notices[1];
    EXPECT_EQ(observer.storedInt("Coins"), 7);
    EXPECT_EQ(observer.storedInt("Level"), 3);

    store.reset();
    Log reopenLog;
    store = PrefStore::open(path, reopenLog);
    EXPECT_TRUE(store->getString("Diary") == longDiary());
    EXPECT_EQ(store->getInt("Coins"), 7);
}

TEST(PrefWriteFailure, ClosingWhileSavesFailSaysWhatWasNotSaved) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Log log;
        std::vector<std::string> notices;
        auto store = PrefStore::open(noticed(path, notices), log);
        store->setInt("Coins", 5);
        store->endFrame();
        store->drain();
        FileSizeLimit limit(kRoomForSmallFrames);
        store->setString("Diary", longDiary());
        store->setInt("Coins", 6);
        store.reset();
        ASSERT_EQ(notices.size(), 1u) << "one notice says what was lost";
        EXPECT_EQ(notices[0].find("prefs: 2 changed keys were never saved to " + path), 0u)
            << notices[0];
    }
    Log log;
    auto store = PrefStore::open(path, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store->getInt("Coins"), 5);
    EXPECT_EQ(store->getString("Diary"), "");
}

// A disk already full at the first start: the store cannot be made, says so once, and the
// game goes on in memory.
TEST(PrefWriteFailure, AStoreThatCannotBeMadeSaysProgressStaysInMemory) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    Log log;
    std::vector<std::string> notices;
    {
        FileSizeLimit full(0);
        auto store = PrefStore::open(noticed(path, notices), log);
        EXPECT_EQ(store->status().state, PrefStoreStatus::State::CannotWrite);
        store->setInt("Coins", 5);
        store->endFrame();
        store->drain();
        EXPECT_EQ(store->getInt("Coins"), 5);
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].find("prefs: cannot create " + path + " ("), 0u) << notices[0];
    EXPECT_NE(notices[0].find("in memory only"), std::string::npos) << notices[0];
    EXPECT_FALSE(fileExists(path));
    for (const std::string& name : dir.listing())
        EXPECT_EQ(name.find("creating"), std::string::npos) << "left behind: " << name;
}

}  // namespace
}  // namespace sw::test
