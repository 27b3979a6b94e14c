// The generated sounds are 16-bit mono 44.1 kHz WAVs of about their documented lengths,
// neither silent nor clipped; one-shots fade out and loops join end to start with no click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assetio/asset_io.h"
#include "tools/generated.h"

namespace sw {
namespace {

struct Expected {
    const char* file;
    float seconds;
    bool loop;
};

const Expected kSounds[] = {
    {"engine_loop.wav", 2.0f, true}, {"gun_burst.wav", 0.73f, false},
    {"flak_shot.wav", 0.3f, false},  {"missile_launch.wav", 2.2f, false},
    {"explosion.wav", 2.8f, false},  {"hit.wav", 0.35f, false},
    {"click.wav", 0.05f, false},     {"typing_tick.wav", 0.025f, false},
    {"menu_music.wav", 16.0f, true}, {"level_complete.wav", 1.8f, false},
    {"game_over.wav", 2.2f, false},
};

float sample(const PcmSound& s, std::size_t i) {
    return s.samples[i] / 32768.0f;
}

// The q-quantile of |first or second difference| over the whole sound.
float quantile(const PcmSound& s, int order, float q) {
    std::vector<float> d;
    for (std::size_t i = 2; i < s.samples.size(); ++i) {
        float a = sample(s, i), b = sample(s, i - 1), c = sample(s, i - 2);
        d.push_back(std::abs(order == 1 ? a - b : a - 2 * b + c));
    }
    auto at = d.begin() + static_cast<std::ptrdiff_t>(q * static_cast<float>(d.size() - 1));
    std::nth_element(d.begin(), at, d.end());
    return *at;
}

TEST(GeneratedSounds, AreMonoPcmOfTheirLength) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.file);
        std::string error;
        auto sound = loadWav(test::generatedFile("sounds", e.file), error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->sampleRate, 44100u);
        EXPECT_EQ(sound->channels, 1u);
        EXPECT_NEAR(static_cast<float>(sound->samples.size()) / 44100.0f, e.seconds, 0.01f);
        int peak = 0;
        for (std::int16_t v : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32768 * 3 / 10);
        EXPECT_LT(peak, 32767);
        if (!e.loop) {
            EXPECT_LT(std::abs(sample(*sound, sound->samples.size() - 1)), 0.001f);
        }
    }
}

TEST(GeneratedSounds, LoopsJoinEndToStart) {
    for (const Expected& e : kSounds) {
        if (!e.loop) continue;
        SCOPED_TRACE(e.file);
        std::string error;
        auto sound = loadWav(test::generatedFile("sounds", e.file), error);
        ASSERT_TRUE(sound) << error;
        const std::size_t n = sound->samples.size();
        // Across the seam the wave steps and bends no more than it commonly does inside.
        float step = std::abs(sample(*sound, 0) - sample(*sound, n - 1));
        float bend =
            std::abs(sample(*sound, 0) - 2 * sample(*sound, n - 1) + sample(*sound, n - 2));
        EXPECT_LE(step, quantile(*sound, 1, 0.99f) + 1.0f / 32768.0f);
        EXPECT_LE(bend, quantile(*sound, 2, 0.99f) + 2.0f / 32768.0f);
    }
}

}  // namespace
}  // namespace sw
