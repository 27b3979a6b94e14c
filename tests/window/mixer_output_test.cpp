/*
 * Checks the sound output by listening to what it really sends to the device. The fixture writes a
 * short tone to a temporary folder and has SDL's disk audio driver write the mixed stereo to a raw
 * file there. A test plays sounds through MixerSoundOutput, closes the device, and measures the
 * length and the peaks of each stretch of sound in that file. SDL takes the driver and the file
 * from environment variables, so they are set before the output is built and cleared afterwards.
 * The remaining tests cover a mixer library that cannot be used and the distance curve by itself.
 */
#include "app/window/mixer_output.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
// A tenth of a second at kRate.
constexpr int kClipFrames = 4410;
constexpr float kAmplitude = 10000.0f;

// Writes the usual 44-byte header and then the samples, mono and 16-bit. Numbers go out in the
// machine's own byte order, which is the order WAV wants on a little-endian machine.
void writeWav(const fs::path& file, const std::vector<std::int16_t>& mono) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(mono.size() * 2);
    out.write("RIFF", 4);
    // 36 is what follows the size field before the samples: 4 for "WAVE", 24 for the fmt chunk and
    // 8 for the data chunk's header.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    // Bytes per second: one channel of 2-byte samples. The next two fields are the bytes per frame
    // and the bits per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(mono.data()), static_cast<std::streamsize>(bytes));
}

// Stretches of sound in the device's output, split at 100 silent frames or more.
struct SoundRun {
    std::size_t frames = 0;
    int peakLeft = 0, peakRight = 0;
};
// Takes interleaved left and right samples. A frame is loud when either side exceeds 30, and a run
// reaches from its first loud frame to its last, with short quiet spells inside counted: loud
// frames 10, 11 and 50 make one run of 41 frames. The tone crosses zero twice in its 100-frame
// period but is never quiet long enough to be split.
std::vector<SoundRun> runsOf(const std::vector<std::int16_t>& stereo) {
    std::vector<SoundRun> runs;
    // Starting above 100 lets the very first loud frame open a run, so runs.back() exists whenever
    // it is used.
    std::size_t silent = 1000, start = 0, lastLoud = 0;
    for (std::size_t f = 0; f * 2 + 1 < stereo.size(); ++f) {
        const int l = std::abs(stereo[2 * f]), r = std::abs(stereo[2 * f + 1]);
        if (l > 30 || r > 30) {
            if (silent >= 100) {
                runs.push_back({});
                start = f;
            }
            silent = 0;
            lastLoud = f;
            runs.back().frames = lastLoud - start + 1;
            runs.back().peakLeft = std::max(runs.back().peakLeft, l);
            runs.back().peakRight = std::max(runs.back().peakRight, r);
        } else {
            ++silent;
        }
    }
    return runs;
}

class MixerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / fmt::format("sw_mixer_{}", ::getpid());
        fs::create_directories(dir);
        std::vector<std::int16_t> tone(kClipFrames);
        for (int i = 0; i < kClipFrames; ++i)
            tone[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(kAmplitude * std::sin(2.0 * M_PI * 441.0 * i / kRate));
        writeWav(dir / "tone.wav", tone);
        output = dir / "device.raw";
        // Both variables must be in place before the output below opens the device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        mixer = std::make_unique<MixerSoundOutput>(std::vector<fs::path>{dir}, log);
        if (!mixer->ok())
            GTEST_SKIP() << "SDL's disk audio driver did not open: " << log.lines().back().text;
    }
    void TearDown() override {
        // Closes the device while its file's folder still exists. After deviceRuns() the pointer
        // is already null and this does nothing.
        mixer.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(dir);
    }
    // Plays one sound to its end, with silence after it.
    void playToEnd(VoiceId id, const SoundStart& sound) {
        // Waits on the real clock, for ten seconds at most, so a sound that never finishes fails
        // the test instead of hanging it. The assertion leaves only this helper; the calling test
        // goes on.
        mixer->start(id, sound);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!mixer->finished(id) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(mixer->finished(id));
        mixer->stop(id);
        // 60 ms is 2646 frames at kRate, far more than the 100 silent frames that runsOf needs to
        // tell this sound from the next.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    // Ends the test's playing: the mixer is gone afterwards, so every sound has to be played
    // before this call.
    std::vector<SoundRun> deviceRuns() {
        mixer.reset();  // closes the device and its file
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return runsOf(samples);
    }

    fs::path dir, output;
    Log log;
    std::unique_ptr<MixerSoundOutput> mixer;
};

SoundStart tone(float pitch, float volume = 1.0f) {
    SoundStart s;
    s.clip = AudioClipRef{"tone"};
    s.pitch = pitch;
    s.volume = volume;
    return s;
}

TEST_F(MixerFixture, PitchChangesHowLongAClipPlays) {
    playToEnd(1, tone(1.0f));
    playToEnd(2, tone(2.0f));
    playToEnd(3, tone(0.5f));
    const std::vector<SoundRun> runs = deviceRuns();
    ASSERT_EQ(runs.size(), 3u);
    // The sine starts at 0, below the loudness threshold, so an exact playback already measures
    // 4409 frames and not 4410. The margin of 4 covers this.
    EXPECT_NEAR(runs[0].frames, kClipFrames, 4);
    EXPECT_NEAR(runs[1].frames, kClipFrames / 2, 4);
    EXPECT_NEAR(runs[2].frames, kClipFrames * 2, 4);
}

TEST_F(MixerFixture, VolumeScalesAndASoundToTheRightIsLouderOnTheRight) {
    playToEnd(1, tone(1.0f, 0.5f));
    // The identity rotation; glm's constructor takes w first.
    mixer->setListener({0, 0, 0}, glm::quat(1, 0, 0, 0));  // right ear along +x
    SoundStart right = tone(1.0f);
    right.spatial = true;
    right.position = {100, 0, 0};
    playToEnd(2, right);
    const std::vector<SoundRun> runs = deviceRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0].peakLeft, kAmplitude * 0.5f, 150);
    EXPECT_NEAR(runs[0].peakRight, kAmplitude * 0.5f, 150);
    // The expected peak uses distanceGain itself, so this shows that the gain is applied, while
    // the curve's values are checked in the DistanceGain test.
    EXPECT_NEAR(runs[1].peakRight, kAmplitude * distanceGain(100), 60);
    EXPECT_LT(runs[1].peakLeft, runs[1].peakRight / 2);
}

TEST_F(MixerFixture, AMissingClipRunsOutAtOnceAndALoopNever) {
    SoundStart missing;
    missing.clip = AudioClipRef{"no_such_clip"};
    mixer->start(1, missing);
    EXPECT_TRUE(mixer->finished(1));
    SoundStart loop = tone(1.0f);
    loop.loop = true;
    mixer->start(2, loop);
    // The clip lasts 100 ms, so without looping it would have run out long before.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // longer than the clip
    EXPECT_FALSE(mixer->finished(2));
    mixer->stop(2);
    EXPECT_TRUE(mixer->finished(2));
}

// SDL2_mixer is opened with the audio device; where its soname names nothing, or a library
// that is not the mixer, the output says so in one line, opens no device, and every sound
// runs out at once (a loop stays until it is stopped).
TEST(MixerLibrary, WithoutItTheOutputSaysSoOnceAndPlaysOnSilently) {
    // Nothing in this test should create this file. With the disk driver chosen, an opened device
    // would, and that is how the check at the end notices one.
    const fs::path output =
        fs::temp_directory_path() / fmt::format("sw_mixer_missing_{}.raw", ::getpid());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    struct Case {
        std::string library;
        std::string why;
    };
    // The first name cannot be loaded at all. The second is a real library, zlib, that loads but
    // has none of the mixer's functions.
    const std::vector<Case> cases = {
        {"libSDL2_mixer-not-installed.so.0",
         "libSDL2_mixer-not-installed.so.0: cannot open shared object"},
        {"libz.so.1", "libz.so.1 has no Mix_"},
    };
    for (const Case& c : cases) {
        Log log;
        AudioDeviceOpening opening(c.library);
        MixerSoundOutput mixer({fs::temp_directory_path()}, log, opening);
        EXPECT_FALSE(mixer.ok()) << c.library;
        ASSERT_EQ(log.lines().size(), 1u) << c.library;
        EXPECT_TRUE(log.lines()[0].text.starts_with("Sound: no mixer (" + c.why))
            << log.lines()[0].text;
        EXPECT_TRUE(log.lines()[0].text.ends_with("the game runs silent")) << log.lines()[0].text;
        SoundStart once = tone(1.0f), loop = tone(1.0f);
        loop.loop = true;
        mixer.start(1, once);
        mixer.start(2, loop);
        EXPECT_TRUE(mixer.finished(1)) << c.library;
        EXPECT_FALSE(mixer.finished(2)) << c.library;
        mixer.stop(2);
        EXPECT_TRUE(mixer.finished(2)) << c.library;
        // Still one line after the sounds were started and stopped: playing silently adds no
        // messages.
        EXPECT_EQ(log.lines().size(), 1u) << log.lines().back().text;
    }
    EXPECT_FALSE(fs::exists(output)) << "a device was opened";
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST(DistanceGain, FullNearbyFallingWithDistanceAndSilentFarAway) {
    EXPECT_EQ(distanceGain(0), 1.0f);
    EXPECT_EQ(distanceGain(MixerSoundOutput::kNear), 1.0f);
    // Twice the near distance halves the gain.
    EXPECT_NEAR(distanceGain(MixerSoundOutput::kNear * 2), 0.5f, 1e-6);
    EXPECT_GT(distanceGain(100), distanceGain(200));
    EXPECT_EQ(distanceGain(MixerSoundOutput::kFar), 0.0f);
}

}  // namespace
}  // namespace sw::app
