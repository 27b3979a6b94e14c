// RIFF/WAVE with 16-bit PCM samples: the "fmt " chunk, then "data".
#include <fmt/format.h>

#include "engine/assetio/asset_io.h"
#include "engine/assetio/internal/byte_codec.h"

namespace sw {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::size_t kMaxChunks = 64;

// Packs the first character into the lowest byte, matching ByteReader::u32, so ids compare as
// plain integers: "fmt " becomes 0x20746D66. The array length of 5 counts the terminating zero,
// which is not packed.
constexpr std::uint32_t fourcc(const char (&id)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(id[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[3])) << 24;
}

}  // namespace

// Writes one fixed layout: 12 bytes of RIFF header, 24 of fmt chunk, 8 of data chunk header, then
// the samples.
std::vector<std::byte> encodeWav(const PcmSound& sound) {
    auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::uint32_t blockAlign = sound.channels * 2u;
    assetio::ByteWriter out;
    out.reserve(44 + dataBytes);
    out.text("RIFF");
    // The RIFF size leaves out its own 8-byte header, hence 44 - 8 = 36. Two samples make 4 data
    // bytes, a RIFF size of 40 and a file of 48 bytes.
    out.u32(36 + dataBytes);
    out.text("WAVE");
    out.text("fmt ");
    out.u32(16);
    out.u16(kFormatPcm);
    out.u16(sound.channels);
    out.u32(sound.sampleRate);
    out.u32(sound.sampleRate * blockAlign);
    out.u16(static_cast<std::uint16_t>(blockAlign));
    out.u16(kBitsPerSample);
    out.text("data");
    out.u32(dataBytes);
    for (std::int16_t s : sound.samples) out.u16(static_cast<std::uint16_t>(s));
    return out.take();
}

// Walks the chunks in file order and returns at the first data chunk, so anything after it is not
// looked at. The fmt chunk must come first because the data size is checked against its channel
// count.
std::optional<PcmSound> decodeWav(std::span<const std::byte> bytes, std::string& error) {
    assetio::ByteReader in(bytes);
    if (!in.text("RIFF")) {
        error = "wav: not a RIFF file";
        return std::nullopt;
    }
    std::uint32_t riffBytes = in.u32();
    if (!in.text("WAVE")) {
        error = "wav: RIFF file is not WAVE";
        return std::nullopt;
    }
    // Matching "WAVE" proved that at least 12 bytes exist, so subtracting 8 cannot wrap.
    if (riffBytes != bytes.size() - 8) {
        error = fmt::format("wav: RIFF size {} does not match the {} bytes that follow it",
                            riffBytes, bytes.size() - 8);
        return std::nullopt;
    }
    PcmSound sound;
    bool haveFormat = false;
    // A chunk header takes 8 bytes, so fewer left over end the walk. The chunk cap bounds the work
    // on a file full of tiny or empty chunks.
    for (std::size_t chunk = 0; chunk < kMaxChunks && in.remaining() >= 8; ++chunk) {
        std::uint32_t id = in.u32();
        bool isFormat = id == fourcc("fmt ");
        bool isData = id == fourcc("data");
        std::uint32_t size = in.u32();
        // Checked before any branch uses size, so the reads and the sample allocation below stay
        // within the buffer.
        if (size > in.remaining()) {
            error = fmt::format("wav: chunk {} claims {} bytes, only {} remain", chunk, size,
                                in.remaining());
            return std::nullopt;
        }
        if (isFormat) {
            if (size < 16) {
                error = "wav: fmt chunk shorter than 16 bytes";
                return std::nullopt;
            }
            std::uint16_t format = in.u16();
            sound.channels = in.u16();
            sound.sampleRate = in.u32();
            std::uint32_t byteRate = in.u32();
            std::uint16_t blockAlign = in.u16();
            std::uint16_t bits = in.u16();
            // The 16 bytes read above are the part used here. A longer chunk's extra bytes and its
            // padding byte are skipped so that the next id is read from the right place: size 18
            // skips 2, size 17 skips 1 + 1.
            in.skip(size - 16 + (size & 1u));
            if (format != kFormatPcm || bits != kBitsPerSample) {
                error = fmt::format("wav: format {} with {} bits is not 16-bit PCM", format, bits);
                return std::nullopt;
            }
            // The range tests come first, which keeps the rate product small: at most 192000 * 16
            // = 3072000. Stereo at 44100 Hz needs align 4 and 176400 bytes per second.
            if (sound.channels < 1 || sound.channels > 8 || sound.sampleRate < 8000 ||
                sound.sampleRate > 192000 || blockAlign != sound.channels * 2u ||
                byteRate != sound.sampleRate * blockAlign) {
                error = fmt::format(
                    "wav: inconsistent format ({} channels, {} Hz, align {}, "
                    "{} bytes/s)",
                    sound.channels, sound.sampleRate, blockAlign, byteRate);
                return std::nullopt;
            }
            haveFormat = true;
        } else if (isData) {
            if (!haveFormat) {
                error = "wav: data chunk before the fmt chunk";
                return std::nullopt;
            }
            // A frame is one sample per channel, so stereo data must be a multiple of 4 bytes. The
            // cap counts samples over all channels together. The channel count is at least 1 by
            // now, so the remainder never divides by zero.
            if (size % (sound.channels * 2u) != 0 || size / 2 > kMaxSoundSamples) {
                error = fmt::format("wav: data size {} is not whole frames under the cap", size);
                return std::nullopt;
            }
            sound.samples.resize(size / 2);
            for (std::int16_t& s : sound.samples) s = static_cast<std::int16_t>(in.u16());
            return sound;
        } else {
            // Chunks are padded to an even size.
            in.skip(size + (size & 1u));
        }
        // A skip fails when the padding byte of an odd-sized last chunk is absent; the walk then
        // ends with one of the errors below.
        if (!in.ok()) break;
    }
    error = haveFormat ? "wav: no data chunk" : "wav: no fmt chunk";
    return std::nullopt;
}

std::optional<PcmSound> loadWav(const std::filesystem::path& file, std::string& error) {
    // The limit is the largest sample payload plus 64 bytes, 20 more than the 44-byte header
    // encodeWav writes.
    auto bytes = readFileBytes(file, 64 + std::uintmax_t{kMaxSoundSamples} * 2, error);
    if (!bytes) return std::nullopt;
    auto sound = decodeWav(*bytes, error);
    if (!sound) error = fmt::format("{}: {}", file.string(), error);
    return sound;
}

}  // namespace sw
