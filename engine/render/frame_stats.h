#pragma once
// What one frame cost the GPU in the terms that matter on a software rasteriser: draw
// calls, vertices sent and layers (each camera drawn, the screen text and the GUI).

#include <cstdint>

namespace sw {

struct FrameStats {
    std::uint32_t draws = 0;
    std::uint64_t vertices = 0;
    std::uint32_t layers = 0;

    void addDraw(std::uint64_t vertexCount) {
        ++draws;
        vertices += vertexCount;
    }
    FrameStats& operator+=(const FrameStats& o) {
        draws += o.draws;
        vertices += o.vertices;
        layers += o.layers;
        return *this;
    }
};

}  // namespace sw
