#pragma once
// A picture of a sound for checking synthesis by eye: the waveform's envelope on top, a
// log-frequency spectrogram (50 Hz to 16 kHz) below.

#include <cstdint>
#include <vector>

#include "engine/assetio/asset_io.h"

namespace sw::assetgen {

// RGBA8, width x height, top row first.
std::vector<std::uint8_t> drawSound(const PcmSound& sound, int width, int height);

}  // namespace sw::assetgen
