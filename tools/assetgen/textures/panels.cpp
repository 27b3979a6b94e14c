// The menus' larger pieces: level tiles with the dashed ring that turns on an open level,
// the wide green play button and the dialog panel. Each has a soft drop shadow, a vertical
// gradient and a light rim, like the HUD icons, so text laid over them reads at 800 x 480.
#include <cmath>
#include <glm/glm.hpp>

#include "tools/assetgen/common/png_writer.h"
#include "tools/assetgen/textures/canvas.h"
#include "tools/assetgen/textures/icon_style.h"
#include "tools/assetgen/textures/textures.h"

namespace sw::assetgen {
namespace {

// A rounded box with its shadow, a top-to-bottom gradient, a gloss on its upper half (as
// strong as `gloss`) and a rim.
void slab(Canvas& c, glm::vec2 half, float corner, glm::vec3 top, glm::vec3 bottom,
          float gloss = 1.0f) {
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0.015f, -0.04f}, half, corner);
        },
        {0, 0, 0, 0.45f}, 0.06f);
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0, 0}, half, corner);
        },
        [&](glm::vec2 p) {
            const float t = glm::clamp((p.y + half.y) / (2.0f * half.y), 0.0f, 1.0f);
            return glm::vec4(glm::mix(bottom, top, t), 1.0f);
        });
    const glm::vec2 glossHalf{half.x - 0.07f, half.y * 0.42f};
    c.fill(
        [&](glm::vec2 p) {
            return sdf::roundedBox(p, {0, half.y * 0.5f}, glossHalf, corner * 0.8f);
        },
        [&](glm::vec2 p) {
            const float t = glm::clamp((p.y - half.y * 0.1f) / (half.y * 0.8f), 0.0f, 1.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, gloss * (0.05f + 0.2f * t));
        });
    c.fill(
        [&](glm::vec2 p) {
            return std::abs(sdf::roundedBox(p, {0, 0}, half, corner)) - 0.018f;
        },
        {1.0f, 1.0f, 1.0f, 0.8f});
}

}  // namespace

std::vector<std::byte> drawLevelTile() {
    Canvas c(256, 256);
    slab(c, {0.86f, 0.86f}, 0.24f, {1.0f, 0.78f, 0.25f}, {0.93f, 0.42f, 0.08f});
    return png(c);
}

std::vector<std::byte> drawLevelRing() {
    Canvas c(256, 256);
    // Twelve dashes on a ring, every third one longer, like a gunsight's bezel.
    auto dashes = [](glm::vec2 p) {
        float d = 1e9f;
        for (int k = 0; k < 12; ++k) {
            const glm::vec2 dir = sdf::rotate({0.0f, 1.0f}, 30.0f * static_cast<float>(k));
            const float inner = k % 3 == 0 ? 0.6f : 0.68f;
            d = sdf::unite(d, sdf::capsule(p, dir * inner, dir * 0.8f, 0.045f));
        }
        return d;
    };
    c.fill([&](glm::vec2 p) { return dashes(p - glm::vec2(0.015f, -0.025f)); }, {0, 0, 0, 0.3f},
           0.04f);
    c.fill(dashes, {1.0f, 1.0f, 1.0f, 0.9f});
    return png(c);
}

std::vector<std::byte> drawWideButton() {
    Canvas c(512, 192);
    slab(c, {0.92f, 0.3f}, 0.3f, {0.45f, 0.88f, 0.3f}, {0.12f, 0.55f, 0.12f});
    return png(c);
}

std::vector<std::byte> drawDialogPanel() {
    Canvas c(512, 320);
    slab(c, {0.94f, 0.56f}, 0.12f, {0.2f, 0.3f, 0.46f}, {0.08f, 0.12f, 0.22f}, 0.25f);
    return png(c);
}

}  // namespace sw::assetgen
