#pragma once
// Mip levels made on the CPU: each half the size of the one before (rounded down, at
// least 1), down to 1x1, each texel the mean of the 2x2 (or, at an odd edge, 2x1) block
// above it. glGenerateMipmap does the same on the GPU, but a software rasteriser runs it
// as a draw whose shader it first compiles: tens of milliseconds at start-up.

#include "engine/image/image.h"

namespace sw {

// The level below `above`: half its size, a box filter of it.
Image halfSize(const Image& above);

}  // namespace sw
