// assetgen_preview: contact sheets for checking generated content by eye.
//   assetgen_preview meshes OUT.png MESH...   four views of each mesh, one row per mesh;
//                                             MESH@x,y,z,r looks at a sphere of it instead
//   assetgen_preview sounds OUT.png WAV...    waveform and spectrogram, one row per sound
//   assetgen_preview textures OUT.png PNG...  each image at 256, 128 and 64 px over
//                                             a checkerboard, sky and ground
#include <fmt/format.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <string_view>

#include "engine/assetio/asset_io.h"
#include "tools/assetgen/common/png_writer.h"
#include "tools/assetgen/preview/rasteriser.h"
#include "tools/assetgen/preview/sound_view.h"

using namespace sw;
using namespace sw::assetgen;

namespace {

constexpr int kTile = 320;
// Each view is rendered at twice the tile size, 640 by 640, and resolve() brings it down to the
// 320 by 320 that blit() expects. Both calls must use this same factor, or the tile's row length
// would no longer match.
constexpr int kSupersample = 2;

// Camera directions, from the mesh towards the eye: front three-quarter, right side, top,
// rear three-quarter.
const glm::vec3 kViews[] = {
    {0.75f, 0.45f, 0.9f}, {1.0f, 0.05f, 0.0f}, {0.0f, 1.0f, 0.001f}, {-0.8f, 0.5f, -0.9f}};

// Copies a tightly packed RGBA tile into the sheet with its top left pixel at x0, y0. Nothing is
// clipped, so the caller must size the sheet to hold the whole tile. With a sheet 1280 wide, a
// tile at (640, 320) starts at byte (320 * 1280 + 640) * 4 = 1640960.
void blit(std::vector<std::uint8_t>& sheet, int sheetWidth, const std::vector<std::uint8_t>& tile,
          int tileWidth, int tileHeight, int x0, int y0) {
    for (int y = 0; y < tileHeight; ++y)
        std::memcpy(&sheet[(static_cast<std::size_t>(y0 + y) * sheetWidth + x0) * 4],
                    &tile[static_cast<std::size_t>(y) * tileWidth * 4],
                    static_cast<std::size_t>(tileWidth) * 4);
}

// Prints its own error, so callers only turn false into exit code 1.
bool save(const char* file, int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::string error;
    if (!writeFileBytes(file, encodePng(w, h, rgba), error)) {
        fmt::print(stderr, "assetgen_preview: {}\n", error);
        return false;
    }
    return true;
}

// Returns the process's exit code: 1 when a mesh can't be loaded or the sheet can't be written, 2
// for a malformed focus. The sheet is saved only after the last row, so one bad argument means no
// output at all.
int meshSheet(const char* out, int count, char** files) {
    const int columns = static_cast<int>(std::size(kViews));
    const int width = kTile * columns, height = kTile * count;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < count; ++row) {
        std::string error;
        std::string file = files[row];
        std::size_t at = file.find('@');
        // Without an '@', find() gives npos and substr() keeps the whole name.
        auto mesh = loadMesh(file.substr(0, at), error);
        if (!mesh) {
            fmt::print(stderr, "assetgen_preview: {}\n", error);
            return 1;
        }
        // The default focus is the sphere around the bounding box: its centre and half its
        // diagonal.
        glm::vec3 centre = 0.5f * (mesh->boundsMin + mesh->boundsMax);
        float radius = 0.5f * glm::length(mesh->boundsMax - mesh->boundsMin);
        // The npos test must come first, since at + 1 would otherwise wrap to 0 and parse the file
        // name. A focus of @0,2,10,5 replaces the sphere with one of radius 5 around (0, 2, 10).
        if (at != std::string::npos && std::sscanf(file.c_str() + at + 1, "%f,%f,%f,%f", &centre.x,
                                                   &centre.y, &centre.z, &radius) != 4) {
            fmt::print(stderr, "assetgen_preview: focus must read MESH@x,y,z,r\n");
            return 2;
        }
        for (int view = 0; view < columns; ++view) {
            Rasteriser r(kTile * kSupersample, kTile * kSupersample);
            r.clear({0.55f, 0.7f, 0.9f}, {0.92f, 0.93f, 0.95f});
            // From 3.6 radii away the sphere spans asin(1 / 3.6), about 16 degrees either side of
            // the axis, just inside the 17 that the 34 degree field of view allows. Change one and
            // the other must follow.
            glm::vec3 eye = centre + glm::normalize(kViews[view]) * radius * 3.6f;
            // The top view looks almost straight along y, so with y as up its orientation would
            // hang on the tiny tilt in kViews. Using z keeps +z at the top of the tile.
            glm::vec3 up = view == 2 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            // The game's axes are drawn left-handed: x to the right when looking along +z.
            glm::mat4 viewMatrix = glm::lookAtLH(eye, centre, up);
            // The clip planes scale with the radius, so meshes of any size keep the same framing;
            // the sphere itself lies between 2.6 and 4.6 radii deep.
            glm::mat4 projection =
                glm::perspectiveLH_NO(glm::radians(34.0f), 1.0f, radius * 0.5f, radius * 8.0f);
            r.draw(*mesh, projection * viewMatrix, eye);
            blit(sheet, width, r.resolve(kSupersample), kTile, kTile, view * kTile, row * kTile);
        }
    }
    return save(out, width, height, sheet) ? 0 : 1;
}

// Loads a PNG as RGBA8 and scales it into a square cell, blending it over a background.
bool drawImage(const char* file, int cell, int x0, int y0, int which,
               std::vector<std::uint8_t>& sheet, int sheetWidth) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file)) {
        fmt::print(stderr, "assetgen_preview: {}: {}\n", file, image.message);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer's size from it, and
    // before the read, which converts to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        fmt::print(stderr, "assetgen_preview: {}: {}\n", file, image.message);
        png_image_free(&image);
        return false;
    }
    int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // The longer side fills the cell and the proportions stay: a 512 x 256 image in a 128 cell has
    // scale 0.25 and covers 128 x 64. The rows below it find no source pixels and show the
    // background alone.
    float scale = static_cast<float>(cell) / static_cast<float>(std::max(w, h));
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            glm::vec3 back = which == 0
                                 ? (((x / 16 + y / 16) % 2) ? glm::vec3(0.8f) : glm::vec3(0.55f))
                             : which == 1 ? glm::vec3(0.45f, 0.63f, 0.88f)
                                          : glm::vec3(0.33f, 0.45f, 0.22f);
            // Box-filter the source area this cell pixel covers.
            int sx0 = static_cast<int>(x / scale), sy0 = static_cast<int>(y / scale);
            // When enlarging, the area can round to nothing: at scale 4, x = 1 gives 0 to 0.
            // Taking at least one source pixel avoids holes in the image.
            int sx1 = std::max(sx0 + 1, static_cast<int>((x + 1) / scale));
            int sy1 = std::max(sy0 + 1, static_cast<int>((y + 1) / scale));
            glm::vec4 sum(0.0f);
            int count = 0;
            for (int sy = sy0; sy < sy1 && sy < h; ++sy)
                for (int sx = sx0; sx < sx1 && sx < w; ++sx) {
                    const std::uint8_t* s = &rgba[(static_cast<std::size_t>(sy) * w + sx) * 4];
                    float a = s[3] / 255.0f;
                    // Colours are weighted by alpha before averaging, so the hidden colour of
                    // transparent pixels doesn't bleed into the edges.
                    sum += glm::vec4(s[0] / 255.0f * a, s[1] / 255.0f * a, s[2] / 255.0f * a, a);
                    ++count;
                }
            glm::vec3 c = back;
            if (count > 0) {
                sum /= static_cast<float>(count);
                // The sum already carries its alpha, so only the background is weighted here. One
                // opaque red and one clear pixel average to (0.5, 0, 0, 0.5), which gives half red
                // plus half background.
                c = glm::vec3(sum) + back * (1.0f - sum.a);
            }
            std::uint8_t* d = &sheet[(static_cast<std::size_t>(y0 + y) * sheetWidth + x0 + x) * 4];
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255));
            d[3] = 255;
        }
    }
    png_image_free(&image);
    return true;
}

int textureSheet(const char* out, int count, char** files) {
    const int cells[] = {256, 128, 64};
    const int width = 256 + 128 + 64, height = 256 * count;
    // Filled with 255, so the space under the 128 and 64 cells stays opaque white.
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4, 255);
    for (int row = 0; row < count; ++row) {
        int x = 0;
        // The index picks both size and background: 256 over the checkerboard, 128 over sky, 64
        // over ground, at x 0, 256 and 384.
        for (int which = 0; which < 3; ++which) {
            if (!drawImage(files[row], cells[which], x, row * 256, which, sheet, width)) return 1;
            x += cells[which];
        }
    }
    return save(out, width, height, sheet) ? 0 : 1;
}

int soundSheet(const char* out, int count, char** files) {
    const int width = 900, rowHeight = 180;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * rowHeight * count * 4);
    for (int row = 0; row < count; ++row) {
        std::string error;
        auto sound = loadWav(files[row], error);
        if (!sound) {
            fmt::print(stderr, "assetgen_preview: {}\n", error);
            return 1;
        }
        // Each picture is 4 pixels shorter than its row, leaving a strip of zero bytes between
        // sounds.
        blit(sheet, width, drawSound(*sound, width, rowHeight - 4), width, rowHeight - 4, 0,
             row * rowHeight);
    }
    return save(out, width, rowHeight * count, sheet) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // At least four arguments means a mode, an output and one input or more, so no sheet has zero
    // height. The count is tested before argv[1] is read.
    if (argc >= 4 && std::string_view(argv[1]) == "meshes")
        return meshSheet(argv[2], argc - 3, argv + 3);
    if (argc >= 4 && std::string_view(argv[1]) == "textures")
        return textureSheet(argv[2], argc - 3, argv + 3);
    if (argc >= 4 && std::string_view(argv[1]) == "sounds")
        return soundSheet(argv[2], argc - 3, argv + 3);
    fmt::print(stderr, "usage: assetgen_preview meshes|textures|sounds OUT.png FILE...\n");
    return 2;
}
