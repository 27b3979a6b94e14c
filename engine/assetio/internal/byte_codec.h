/*
 * Builds each wider value from narrower ones: u32 goes through u16, which goes through u8, so the
 * byte order is the same on every host. In the reader, private take() alone moves the position and
 * sets the failure flag. A number read that fails yields zero for the bytes it could not get, so
 * callers check ok() or the buffer size before trusting a value. The reader only views the bytes;
 * the caller's buffer must outlive it.
 */
#pragma once
// Little-endian reading and writing for the asset formats. The reader never passes the end of
// its buffer: a read that does not fit fails and leaves the reader failed.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace sw::assetio {

class ByteWriter {
  public:
    void u8(std::uint8_t v) { bytes_.push_back(std::byte{v}); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void text(std::string_view s) {
        for (char c : s) u8(static_cast<std::uint8_t>(c));
    }
    void reserve(std::size_t n) { bytes_.reserve(n); }
    std::vector<std::byte> take() { return std::move(bytes_); }

  private:
    std::vector<std::byte> bytes_;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    std::uint8_t u8() {
        if (!take(1)) return 0;
        return std::to_integer<std::uint8_t>(bytes_[pos_ - 1]);
    }
    std::uint16_t u16() {
        std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    float f32() { return std::bit_cast<float>(u32()); }
    // A mismatch still consumes the bytes and leaves ok() true; only running out of bytes fails
    // the reader.
    bool text(std::string_view expected) {
        if (!take(expected.size())) return false;
        return std::memcmp(bytes_.data() + pos_ - expected.size(), expected.data(),
                           expected.size()) == 0;
    }
    bool skip(std::size_t n) { return take(n); }

  private:
    bool take(std::size_t n) {
        // Comparing with remaining() avoids the overflow that pos_ + n could have, and pos_ never
        // exceeds the size.
        if (!ok_ || n > remaining()) {
            ok_ = false;
            return false;
        }
        pos_ += n;
        return true;
    }

    std::span<const std::byte> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace sw::assetio
