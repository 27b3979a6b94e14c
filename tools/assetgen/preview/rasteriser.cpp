/*
 * Draws triangle meshes into a float colour buffer with a matching depth buffer, then averages
 * blocks of pixels down to 8-bit RGBA. Both buffers are row-major from the top row and persist
 * between calls, so several meshes can be drawn into one picture and hide each other correctly.
 * Call clear before the first draw: the constructor leaves depth at zero, which would reject
 * anything at depth zero or beyond, while clear sets it to infinity. resolve only reads the
 * colours, so it can be called again with another factor.
 */
#include "tools/assetgen/preview/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>

namespace sw::assetgen {
namespace {

const glm::vec3 kSun = glm::normalize(glm::vec3(0.45f, 0.8f, 0.35f));
constexpr float kAmbient = 0.38f;
const glm::vec3 kBackFace{1.0f, 0.0f, 1.0f};

// Twice the signed area of the triangle a, b, p; the sign tells which side of the line ab holds p.
// With a (0,0), b (4,0) and p (0,3) it is 4 * 3 - 0 = 12.
float edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

Rasteriser::Rasteriser(int width, int height)
    : width_(width),
      height_(height),
      colour_(static_cast<std::size_t>(width) * height),
      depth_(static_cast<std::size_t>(width) * height) {}

void Rasteriser::clear(glm::vec3 top, glm::vec3 bottom) {
    for (int y = 0; y < height_; ++y) {
        glm::vec3 c = glm::mix(top, bottom, static_cast<float>(y) / static_cast<float>(height_));
        std::fill_n(colour_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_, c);
    }
    std::fill(depth_.begin(), depth_.end(), std::numeric_limits<float>::infinity());
}

void Rasteriser::draw(const MeshData& mesh, const glm::mat4& viewProjection, glm::vec3 eye) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[t]],
                                  &mesh.vertices[mesh.indices[t + 1]],
                                  &mesh.vertices[mesh.indices[t + 2]]};
        glm::vec3 faceNormal =
            glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        // Facing is decided in mesh space from the index order, so the y flip into pixels below
        // cannot affect it.
        bool back = glm::dot(faceNormal, eye - v[0]->position) < 0.0f;
        glm::vec2 s[3];
        float z[3];
        glm::vec3 shade[3];
        bool visible = true;
        for (int i = 0; i < 3; ++i) {
            glm::vec4 clip = viewProjection * glm::vec4(v[i]->position, 1.0f);
            // Nothing is clipped, so one vertex at or behind the eye plane drops the whole
            // triangle; its divided coordinates would be meaningless.
            if (clip.w <= 1e-4f) visible = false;
            glm::vec3 ndc = glm::vec3(clip) / clip.w;
            s[i] = {(ndc.x * 0.5f + 0.5f) * width_, (0.5f - ndc.y * 0.5f) * height_};
            z[i] = ndc.z;
            glm::vec3 albedo =
                glm::vec3(v[i]->colour[0], v[i]->colour[1], v[i]->colour[2]) / 255.0f;
            float light =
                kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(v[i]->normal, kSun));
            shade[i] = back ? kBackFace : albedo * light;
        }
        if (!visible) continue;
        float area = edge(s[0], s[1], s[2]);
        // Triangles seen edge-on have almost no area, and the weights below divide by it.
        if (std::abs(area) < 1e-8f) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        int x1 =
            std::min(width_ - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        int y1 =
            std::min(height_ - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Each weight comes from the edge opposite its vertex. Dividing by the signed area
                // makes all three positive inside for either winding, which is what lets back
                // faces be filled too.
                float w0 = edge(s[1], s[2], p) / area;
                float w1 = edge(s[2], s[0], p) / area;
                float w2 = edge(s[0], s[1], p) / area;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                float depth = w0 * z[0] + w1 * z[1] + w2 * z[2];
                std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                // On equal depth the earlier triangle stays.
                if (depth >= depth_[i]) continue;
                depth_[i] = depth;
                colour_[i] = w0 * shade[0] + w1 * shade[1] + w2 * shade[2];
            }
        }
    }
}

std::vector<std::uint8_t> Rasteriser::resolve(int factor) const {
    // Integer division drops leftover columns and rows: width 10 with factor 4 gives 2 pixels,
    // read from columns 0 to 7.
    int w = width_ / factor, h = height_ / factor;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            glm::vec3 sum(0.0f);
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    sum += colour_[static_cast<std::size_t>(y * factor + dy) * width_ + x * factor +
                                   dx];
            sum /= static_cast<float>(factor * factor);
            std::size_t o = (static_cast<std::size_t>(y) * w + x) * 4;
            // The slight gamma is applied after averaging: 0.5 becomes about 0.533, stored as 136.
            for (int c = 0; c < 3; ++c)
                rgba[o + c] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(std::pow(sum[c], 1.0f / 1.1f), 0.0f, 1.0f) * 255.0f));
            rgba[o + 3] = 255;
        }
    }
    return rgba;
}

}  // namespace sw::assetgen
