#include "engine/render/internal/opaque_core.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// How far inside the exact bounds the safe area keeps (texels): interpolated coordinates
// land a rounding step either side of where the quad's corners put them.
constexpr float kSampleMargin = 1.0f / 16.0f;

// How far the rasteriser's level of detail may stray from ours (log2 units): it works it
// out from rounded derivatives, and a level either side of a rounding boundary must be safe.
constexpr float kLodMargin = 0.35f;

// The level GL_LINEAR_MIPMAP_NEAREST samples at `lod`, with magnification on the first.
int levelAt(float lod, int levels) {
    const int level = lod <= 0.5f ? 0 : static_cast<int>(std::floor(lod + 0.5f));
    return std::clamp(level, 0, levels - 1);
}

std::optional<glm::vec4> intersect(std::optional<glm::vec4> a, std::optional<glm::vec4> b) {
    if (!a || !b) return std::nullopt;
    const glm::vec4 r{std::max(a->x, b->x), std::max(a->y, b->y), std::min(a->z, b->z),
                      std::min(a->w, b->w)};
    if (r.x >= r.z || r.y >= r.w) return std::nullopt;
    return r;
}

}  // namespace

TexelRect largestOpaqueRect(const Image& image) {
    // Row by row, the run of opaque texels ending at each column, and the largest rectangle
    // under that skyline (a stack of rising heights).
    TexelRect best;
    std::vector<int> heights(static_cast<std::size_t>(image.width) + 1, 0);
    std::vector<int> stack;
    stack.reserve(heights.size());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                 static_cast<std::size_t>(x)) *
                    4 +
                3;
            heights[static_cast<std::size_t>(x)] =
                image.rgba[at] == 255 ? heights[static_cast<std::size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= image.width; ++x) {
            const int h = heights[static_cast<std::size_t>(x)];  // the last column stays 0
            while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= h) {
                const int top = heights[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const TexelRect r{left, y + 1 - top, x, y + 1};
                if (top > 0 && r.area() > best.area()) best = r;
            }
            stack.push_back(x);
        }
    }
    return best;
}

std::optional<glm::vec4> bilinearSafeArea(const TexelRect& rect, glm::ivec2 imageSize) {
    if (rect.area() <= 0) return std::nullopt;
    // A sample at texel coordinate s reads texels floor(s - 0.5) and the one after, clamped
    // to the image: inside the rect from x0 + 0.5 to x1 - 0.5, and right up to an edge of
    // the image that the rect reaches.
    auto span = [](int lo, int hi, int size) {
        const float a = lo == 0 ? 0.0f : static_cast<float>(lo) + 0.5f + kSampleMargin;
        const float b =
            hi == size ? static_cast<float>(size) : static_cast<float>(hi) - 0.5f - kSampleMargin;
        return glm::vec2(a, b) / static_cast<float>(size);
    };
    const glm::vec2 u = span(rect.x0, rect.x1, imageSize.x),
                    v = span(rect.y0, rect.y1, imageSize.y);
    if (u.x >= u.y || v.x >= v.y) return std::nullopt;
    return glm::vec4(u.x, v.x, u.y, v.y);
}

std::optional<glm::vec4> OpaqueCore::at(float lod) const {
    if (levels.empty()) return std::nullopt;
    const int count = static_cast<int>(levels.size());
    std::optional<glm::vec4> area = glm::vec4(0, 0, 1, 1);
    for (int l = levelAt(lod - kLodMargin, count); l <= levelAt(lod + kLodMargin, count); ++l)
        area = intersect(area, levels[static_cast<std::size_t>(l)]);
    return area;
}

std::optional<glm::vec4> opaqueArea(const Image& level) {
    return bilinearSafeArea(largestOpaqueRect(level), {level.width, level.height});
}

}  // namespace sw
