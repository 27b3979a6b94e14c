// A steady frame makes no heap allocation: Level1 parked on the runway with its HUD, the
// scripts, physics, the GUI pass and the log running every frame, headless. Every
// allocation of this test executable is counted (the operator new below).

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "level1.h"

namespace {
std::atomic<std::uint64_t> allocations{0};

void* countedAllocation(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sw {
namespace {

TEST(SteadyFrame, Level1OnTheRunwayAllocatesNothingFrameAfterFrame) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    // The window's engine keeps no log lines; a test's engine keeps them to read.
    s.engine.log().setKeepLines(false);
    s.run(240);  // the briefing skipped, the HUD up, every cache warm
    ASSERT_EQ(s.scene().name(), test::kLevel1);
    ASSERT_NE(s.find("HUD Camera"), nullptr);
    const std::uint64_t before = allocations.load();
    s.run(120);
    EXPECT_EQ(allocations.load() - before, 0u) << "heap allocations in two steady seconds";
}

}  // namespace
}  // namespace sw
