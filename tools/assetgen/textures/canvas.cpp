/*
 * Rasterises distance functions into a premultiplied float buffer and converts that buffer to
 * 8-bit straight alpha. Both `fill` overloads end in one per-pixel loop, which turns distance into
 * coverage and lays the paint over what is there, so callers draw from back to front. `toRgba8`
 * leaves the buffer unchanged and works on copies. The `sdf` functions keep no state; callers
 * combine them in lambdas that `fill` runs once per pixel.
 */
#include "tools/assetgen/textures/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace sw::assetgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void Canvas::fill(const Sdf& shape, glm::vec4 colour, float softness) {
    fill(
        shape, [colour](glm::vec2) { return colour; }, softness);
}

void Canvas::fill(const Sdf& shape, const Paint& paint, float softness) {
    const float px = pixelSize();
    const float edge = std::max(px, softness);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Samples at pixel centres. Both axes use the width's scale, so units stay square on a
            // tall canvas: at 128 x 512, row 0 lies at y = 255.5 / 64, about 3.99.
            glm::vec2 p((static_cast<float>(x) + 0.5f) * px - 1.0f,
                        (static_cast<float>(height_) * 0.5f - static_cast<float>(y) - 0.5f) * px);
            float d = shape(p);
            // The ramp is centred on the outline: coverage is 0.5 at d = 0, full from -edge / 2
            // inward and gone from edge / 2 outward, so a soft fill reaches half its softness
            // beyond the shape.
            float coverage = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            glm::vec4 c = paint(p);
            float a = c.a * coverage;
            glm::vec4& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
            dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.0f - a);
        }
    }
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    const std::size_t n = pixels_.size();
    std::vector<glm::vec3> straight(n);
    std::vector<bool> known(n);
    for (std::size_t i = 0; i < n; ++i) {
        known[i] = pixels_[i].a > 1e-4f;
        if (known[i]) straight[i] = glm::vec3(pixels_[i]) / pixels_[i].a;
    }
    // Grow the drawn colours outward a few pixels into the transparent area.
    for (int pass = 0; pass < 6; ++pass) {
        // New pixels are marked in a copy, so they become sources only in the next pass. Marking
        // them in `known` would let one pass smear colour along the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i]) continue;
                glm::vec3 sum(0.0f);
                int count = 0;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                    if (known[j]) {
                        sum += straight[j];
                        ++count;
                    }
                }
                if (count > 0) {
                    straight[i] = sum / static_cast<float>(count);
                    next[i] = true;
                }
            }
        }
        known = std::move(next);
    }
    std::vector<std::uint8_t> rgba(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec3 c = known[i] ? straight[i] : glm::vec3(1.0f);
        float a = pixels_[i].a;
        for (int k = 0; k < 3; ++k)
            rgba[i * 4 + k] =
                static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        rgba[i * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return rgba;
}

namespace sdf {

float circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
    // q is measured from the box shrunk by the corner radius, which is taken off again at the end.
    // With half width 0.3 and radius 0.1, a point 0.5 to the right gives 0.3 - 0.1 = 0.2.
    glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
           cornerRadius;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float polygon(glm::vec2 p, std::span<const glm::vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Flips once for each edge crossed to the right of p, so an odd count means inside. Using
        // > on both ends counts a shared corner once and skips level edges, which keeps the
        // division below from dividing by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness) {
    return std::abs(glm::length(p - centre) - radius) - 0.5f * thickness;
}

glm::vec2 rotate(glm::vec2 p, float degrees) {
    float a = glm::radians(degrees);
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

}  // namespace sdf
}  // namespace sw::assetgen
