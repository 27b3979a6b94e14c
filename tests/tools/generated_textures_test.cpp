// The generated textures decode as RGBA8 PNGs of their documented sizes; icons are shapes on
// a transparent ground, backdrops are opaque.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "tools/generated.h"

namespace sw {
namespace {

// Pixels are packed row by row, four bytes each, with no padding between rows.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t alpha(int x, int y) const {
        // The cast makes the whole sum run in size_t. In an image 256 wide, the alpha of pixel (1,
        // 1) is at (256 + 1) * 4 + 3 = 1031.
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};

// libpng's simplified reader; the image struct is freed on every path.
bool readPng(const std::filesystem::path& file, Image& out) {
    png_image image{};
    // libpng refuses an image whose version is not set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // This must look at the format before the next statement replaces it. Until then it describes
    // the file itself; afterwards libpng converts to whatever was asked for, and a grey,
    // alpha-less or 16-bit file would look like RGBA8.
    bool rgba8 = (image.format & PNG_FORMAT_FLAG_ALPHA) && (image.format & PNG_FORMAT_FLAG_COLOR) &&
                 !(image.format & PNG_FORMAT_FLAG_LINEAR);
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // The size macro works from the width, height and format, so the buffer can be sized only
    // after the format is set. A 256 by 256 image takes 262144 bytes.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which is the layout alpha() counts on.
    bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok && rgba8;
}

// Icon and Soft both need fully transparent corners and differ in how solid the centre must be:
// alpha above 128 or above 32. Opaque needs 255 in every pixel.
enum class Kind { Icon, Opaque, Soft };

struct Expected {
    const char* file;
    int width, height;
    Kind kind;
};

const Expected kTextures[] = {
    {"icon_pause.png", 256, 256, Kind::Icon},    {"icon_camera.png", 256, 256, Kind::Icon},
    {"icon_gear.png", 256, 256, Kind::Icon},     {"icon_weapon_0.png", 256, 256, Kind::Icon},
    {"icon_weapon_1.png", 256, 256, Kind::Icon}, {"icon_weapon_2.png", 256, 256, Kind::Icon},
    {"icon_fire.png", 256, 256, Kind::Icon},     {"lever_knob.png", 256, 256, Kind::Icon},
    {"lever_track.png", 128, 512, Kind::Icon},   {"icon_skip.png", 256, 256, Kind::Icon},
    {"icon_coin.png", 256, 256, Kind::Icon},     {"icon_lock.png", 256, 256, Kind::Icon},
    {"mission_0.png", 256, 256, Kind::Icon},     {"mission_1.png", 256, 256, Kind::Icon},
    {"mission_2.png", 256, 256, Kind::Icon},     {"mission_3.png", 256, 256, Kind::Icon},
    {"icon_arrow.png", 256, 256, Kind::Icon},    {"icon_back.png", 256, 256, Kind::Icon},
    {"panel_plate.png", 512, 256, Kind::Icon},   {"button_go.png", 512, 128, Kind::Icon},
    {"button_buy.png", 512, 128, Kind::Icon},    {"button_grey.png", 512, 128, Kind::Icon},
    {"sky_gradient.png", 4, 256, Kind::Opaque},  {"ground_detail.png", 256, 256, Kind::Opaque},
    {"particle_puff.png", 128, 128, Kind::Soft}, {"aid_arrow.png", 256, 256, Kind::Icon},
    {"aid_lead.png", 256, 256, Kind::Icon},
};

TEST(GeneratedTextures, DecodeWithTheirSizeAndAlpha) {
    for (const Expected& e : kTextures) {
        SCOPED_TRACE(e.file);
        Image image;
        ASSERT_TRUE(readPng(test::generatedFile("textures", e.file), image));
        EXPECT_EQ(image.width, e.width);
        EXPECT_EQ(image.height, e.height);
        // These are the last column and row, not the sizes, so they can be used directly as corner
        // coordinates.
        int w = image.width - 1, h = image.height - 1;
        switch (e.kind) {
            case Kind::Icon:
            case Kind::Soft:
                for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
                    EXPECT_EQ(image.alpha(x, y), 0) << "corner " << x << ", " << y;
                EXPECT_GT(image.alpha(w / 2, h / 2), e.kind == Kind::Icon ? 128 : 32);
                break;
            case Kind::Opaque:
                // Starting at 3 and stepping by 4 visits the alpha bytes alone. ASSERT ends the
                // test at the first bad one instead of reporting thousands.
                for (std::size_t i = 3; i < image.rgba.size(); i += 4)
                    ASSERT_EQ(image.rgba[i], 255);
                break;
        }
    }
}

TEST(GeneratedTextures, GroundDetailTilesWithoutASeam) {
    Image image;
    ASSERT_TRUE(readPng(test::generatedFile("textures", "ground_detail.png"), image));
    // The step across the wrap is no larger than steps inside the texture.
    auto grey = [&](int x, int y) {
        // Reads the red byte alone as the brightness.
        return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
    };
    long inside = 0, across = 0;
    for (int y = 0; y < image.height; ++y) {
        // Both sums cover one pair of neighbouring columns over the full height: 127 to 128 in the
        // middle, and 255 to 0 across the wrap.
        inside += std::abs(grey(image.width / 2, y) - grey(image.width / 2 - 1, y));
        across += std::abs(grey(0, y) - grey(image.width - 1, y));
    }
    // The seam may be up to half as rough again: with 1000 inside, 1499 passes and 1500 fails. A
    // texture with no variation at its middle fails too, since nothing is less than 0.
    EXPECT_LT(across, inside * 3 / 2);
}

}  // namespace
}  // namespace sw
