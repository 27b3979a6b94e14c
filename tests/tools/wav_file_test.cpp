// The WAV reader: 16-bit PCM round-trips, foreign chunks are skipped, and anything else or
// anything damaged is refused.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assetio/asset_io.h"

namespace sw {
namespace {

// A hundred mono samples from -15000 to 14700, so the data chunk holds 200 bytes. With 44 bytes of
// headers before it the encoded file is 244 bytes long and its RIFF size is 236; the offsets and
// sizes patched in below rest on that.
PcmSound ramp() {
    PcmSound s;
    s.sampleRate = 22050;
    s.channels = 1;
    for (int i = -50; i < 50; ++i) s.samples.push_back(static_cast<std::int16_t>(i * 300));
    return s;
}

// Overwrites in place, low byte first as WAV stores its numbers. Both at and at + 1 must already
// lie inside b, since nothing is grown or checked.
void putU16(std::vector<std::byte>& b, std::size_t at, std::uint16_t v) {
    b[at] = std::byte(static_cast<std::uint8_t>(v));
    b[at + 1] = std::byte(static_cast<std::uint8_t>(v >> 8));
}
void putU32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v) {
    putU16(b, at, static_cast<std::uint16_t>(v));
    putU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

TEST(WavFile, RoundTripsSamplesAndFormat) {
    std::string error;
    auto sound = decodeWav(encodeWav(ramp()), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->sampleRate, 22050u);
    EXPECT_EQ(sound->channels, 1u);
    EXPECT_EQ(sound->samples, ramp().samples);
}

TEST(WavFile, SkipsChunksItDoesNotKnow) {
    std::vector<std::byte> bytes = encodeWav(ramp());
    // A 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The fmt chunk ends at offset 36: 12 bytes of RIFF header, 8 of chunk header and 16 of
    // fields.
    bytes.insert(bytes.begin() + 36, reinterpret_cast<const std::byte*>(list),
                 reinterpret_cast<const std::byte*>(list) + sizeof list);
    // The RIFF size leaves out its own first 8 bytes, so it is now 256 - 8 = 248. Left at 236 it
    // would get the file refused for its size instead.
    putU32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    std::string error;
    auto sound = decodeWav(bytes, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples, ramp().samples);
}

TEST(WavFile, RefusesWhatIsNotSixteenBitPcm) {
    const std::vector<std::byte> good = encodeWav(ramp());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::byte>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a RIFF"},
        {"not WAVE", [](auto& b) { b[8] = std::byte{'A'}; }, "not WAVE"},
        {"RIFF size off", [](auto& b) { putU32(b, 4, 1000); }, "RIFF size"},
        {"float samples", [](auto& b) { putU16(b, 20, 3); }, "16-bit PCM"},
        {"8-bit samples", [](auto& b) { putU16(b, 34, 8); }, "16-bit PCM"},
        {"block align off", [](auto& b) { putU16(b, 32, 4); }, "inconsistent"},
        {"no channels", [](auto& b) { putU16(b, 22, 0); }, "inconsistent"},
        {"fmt chunk too short", [](auto& b) { putU32(b, 16, 8); }, "shorter than 16"},
        {"data chunk past the end", [](auto& b) { putU32(b, 40, 100000); }, "remain"},
        {"data cut mid-sample",
         [](auto& b) {
             // 199 bytes is not a multiple of the 2-byte frame. The file loses a byte and the RIFF
             // size follows, so neither size check gets in first.
             putU32(b, 40, 199);
             b.pop_back();
             putU32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
         },
         "whole frames"},
        {"data before fmt",
         [](auto& b) {
             // Only the tag changes. The chunk keeps its size of 16, so the reader meets a data
             // chunk that fits, ahead of any fmt.
             b[12] = std::byte{'d'}, b[13] = std::byte{'a'}, b[14] = std::byte{'t'},
             b[15] = std::byte{'a'};
         },
         "before the fmt"},
        {"no data chunk",
         [](auto& b) {
             // Keeps the RIFF header and the fmt chunk alone; 36 - 8 = 28.
             b.resize(36);
             putU32(b, 4, 28);
         },
         "no data"},
    };
    for (const Case& c : cases) {
        std::vector<std::byte> bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(decodeWav(bytes, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // Every proper prefix, from 0 to 243 bytes. The full length is left out because it decodes.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(decodeWav(std::span(good).first(n), error)) << n << " bytes";
    }
}

}  // namespace
}  // namespace sw
