#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/replay/replay.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class ReplayLoad : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(STRIKEWING_BINARY_DIR) / "test_tmp" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
};

TEST_F(ReplayLoad, ReadsAScriptFile) {
    std::string path = write("menu.replay", "0 touch 0 down 5 6\n2 touch 0 up\n");
    ReplayParseResult r = loadReplay(path);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(path, r.script.fileName);
    ASSERT_EQ(2u, r.script.events.size());
    EXPECT_EQ(2u, r.script.events[1].frame);
}

TEST_F(ReplayLoad, ErrorsNameThePath) {
    std::string path = write("menu.replay", "0 key escape\n1 key enter\n");
    EXPECT_EQ(
        path + ":2: unknown key 'enter' (expected escape, up, down, left, right, w, s or space)",
        loadReplay(path).error);
}

TEST_F(ReplayLoad, MissingFile) {
    std::string path = (dir_ / "nowhere.replay").string();
    ReplayParseResult r = loadReplay(path);
    EXPECT_EQ(0u, r.error.rfind(path + ": cannot open replay script (", 0)) << r.error;
}

TEST_F(ReplayLoad, DirectoryInsteadOfFile) {
    EXPECT_EQ(dir_.string() + ": cannot read replay script: a directory, not a regular file",
              loadReplay(dir_.string()).error);
}

TEST_F(ReplayLoad, FileOverTheSizeLimit) {
    std::string path = write("huge.replay", std::string(kReplayMaxBytes + 1, '\n'));
    EXPECT_EQ(path + ": replay script is larger than 16 MiB", loadReplay(path).error);
}

}  // namespace
}  // namespace sw
