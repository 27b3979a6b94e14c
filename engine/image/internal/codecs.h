#pragma once
// The two decoders behind decodeImage(), each for bytes already known to carry its
// signature. Both check the header's size against the limits before they allocate.

#include <optional>
#include <span>
#include <string>

#include "engine/image/image.h"

namespace sw::image {

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                               std::string& error);
std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                std::string& error);

// The reason a picture of w x h pixels is over the limits, or "" if it is within them.
std::string sizeProblem(long long w, long long h, const ImageLimits& limits);

}  // namespace sw::image
