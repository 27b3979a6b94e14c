// The software rasteriser's threads, one to a CPU: where that fits, and on a real window.

#include "app/window/rasteriser_threads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/window/gl_window.h"
#include "support/hidden_window.h"

namespace sw {
namespace {

TEST(RasteriserThreads, EachTakesACpuOfItsOwnOnlyWhereThereAreEnough) {
    struct Case {
        std::size_t threads;
        std::vector<int> allowed, expected;
    };
    const Case cases[] = {
        {2, {2, 3}, {2, 3}}, {2, {0, 5, 9}, {0, 5}},
        {3, {2, 3}, {}},  // two would share a CPU anyway: the kernel may as well choose
        {1, {4}, {}},     // one CPU: nothing to spread over
        {0, {0, 1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::cpusForRasteriserThreads(c.threads, c.allowed), c.expected)
            << c.threads << " threads on " << c.allowed.size() << " CPUs";
}

std::set<int> cpusOf(pid_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::set<int> cpus;
    if (sched_getaffinity(thread, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.insert(cpu);
    return cpus;
}

// The masks of this process's "llvmpipe-N" threads, by N.
std::map<int, std::set<int>> rasteriserMasks() {
    std::map<int, std::set<int>> masks;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("llvmpipe-", 0) == 0)
            masks[std::stoi(name.substr(9))] = cpusOf(std::stoi(task.path().filename()));
    }
    return masks;
}

// Opens a window while the test's thread may run only on `cpus`, which the driver's
// threads start with; false (the test skips) without a software rasteriser's threads.
class RasteriserThreadsWindow : public testing::Test {
  protected:
    void open(const std::vector<int>& cpus) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 1);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : cpus) CPU_SET(cpu, &set);
        ASSERT_EQ(sched_getaffinity(0, sizeof before_, &before_), 0);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        std::string error;
        window_ = test::openHiddenWindow(32, 32, error);
        if (!window_) GTEST_SKIP() << "no OpenGL context here: " << error;
        if (rasteriserMasks().size() != 2) GTEST_SKIP() << "not two software rasteriser threads";
    }
    void TearDown() override {
        window_.reset();
        sched_setaffinity(0, sizeof before_, &before_);
    }
    // Two CPUs this test may use, or none.
    static std::vector<int> twoCpus() {
        std::set<int> mine = cpusOf(0);
        if (mine.size() < 2) return {};
        return {*mine.begin(), *std::next(mine.begin())};
    }

    cpu_set_t before_{};
    std::unique_ptr<app::GlWindow> window_;
};

TEST_F(RasteriserThreadsWindow, TwoThreadsOnTwoCpusTakeOneEach) {
    const std::vector<int> cpus = twoCpus();
    if (cpus.empty()) GTEST_SKIP() << "one CPU here";
    open(cpus);
    if (IsSkipped()) return;
    const auto masks = rasteriserMasks();
    EXPECT_EQ(masks.at(0), std::set<int>{cpus[0]});
    EXPECT_EQ(masks.at(1), std::set<int>{cpus[1]});
}

TEST_F(RasteriserThreadsWindow, TwoThreadsOnOneCpuAreLeftAsTheyStarted) {
    const std::vector<int> cpus = twoCpus();
    if (cpus.empty()) GTEST_SKIP() << "one CPU here";
    open({cpus[1]});
    if (IsSkipped()) return;
    for (const auto& [index, mask] : rasteriserMasks())
        EXPECT_EQ(mask, std::set<int>{cpus[1]}) << "llvmpipe-" << index;
}

}  // namespace
}  // namespace sw
