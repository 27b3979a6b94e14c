/*
 * Averages an RGBA8 image down to half its size, channel by channel, so feeding each result back
 * in walks down the mip chain.
 */
#include "engine/render/internal/mip_chain.h"

#include <algorithm>

namespace sw {

Image halfSize(const Image& above) {
    Image below;
    below.width = std::max(above.width / 2, 1);
    below.height = std::max(above.height / 2, 1);
    below.rgba.resize(static_cast<std::size_t>(below.width) *
                      static_cast<std::size_t>(below.height) * 4);
    auto at = [&](int x, int y, int channel) {
        // The clamp matters only when a side of `above` is 1: x = 1 then reads column 0 again. At
        // width 5 the last read is column 3, so column 4 goes unused.
        x = std::min(x, above.width - 1);
        y = std::min(y, above.height - 1);
        return static_cast<unsigned>(
            above.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(above.width) +
                        static_cast<std::size_t>(x)) *
                           4 +
                       static_cast<std::size_t>(channel)]);
    };
    for (int y = 0; y < below.height; ++y)
        for (int x = 0; x < below.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Four bytes sum to at most 1020, and the 2 added below rounds to nearest: 1 + 1 +
                // 0 + 0 gives 4 / 4 = 1.
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                     at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                below.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(below.width) +
                            static_cast<std::size_t>(x)) *
                               4 +
                           static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return below;
}

}  // namespace sw
