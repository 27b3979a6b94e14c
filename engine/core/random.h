#pragma once
// The run's one random generator, seeded once (--seed) so runs repeat.

#include <cstdint>
#include <random>

namespace sw {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [min, max] (inclusive for ints, [min, max) for floats).
    int range(int min, int max) {
        if (max < min) return min;
        return std::uniform_int_distribution<int>(min, max)(engine_);
    }
    float range(float min, float max) {
        if (!(max > min)) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace sw
