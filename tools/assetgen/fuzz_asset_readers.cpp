// libFuzzer entry for the asset decoders: arbitrary bytes must never crash them. The first
// byte picks the decoder, so one corpus covers all three formats.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assetio/asset_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 3) {
        case 0:
            sw::decodeMesh(bytes, error);
            break;
        case 1:
            sw::decodeHeightMap(bytes, error);
            break;
        default:
            sw::decodeWav(bytes, error);
            break;
    }
    return 0;
}
