// decodeImage against PNG and JPEG files written here: the good ones come back pixel for
// pixel (JPEG within its loss), and each kind of bad one (over a limit, damaged, cut
// short, not an image at all) comes back as an error naming the problem.

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h wants FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/image/image.h"

namespace sw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Red grows with x and green with y, so swapped axes or shifted rows would show; alpha alternates
// between 255 and 200, so it has to survive as well. The sizes are multiplied as int, so w * h * 4
// has to fit one.
Image gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * w + x) * 4)];
            // At width 37, x 18 gives 18 * 255 / 36 = 127 and x 36 gives 255. The max keeps a
            // picture one pixel wide from dividing by zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(h - 1, 1));
            p[2] = 128;
            p[3] = static_cast<std::uint8_t>(255 - x % 2 * 55);
        }
    return img;
}

Bytes pngBytes(const Image& img) {
    std::string error;
    Bytes bytes = encodePng(img, error);
    // A failed encoding is reported here, but the empty bytes are still returned to the caller.
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

// A plain grey-and-colour JPEG; `scans` (if given) is a progressive scan script.
Bytes jpegBytes(int w, int h, bool progressive, const std::vector<jpeg_scan_info>& scans = {}) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // Has to be set before jpeg_create_compress, which may already report errors through it. The
    // standard handler ends the process on a fatal error, so the calls below return only on
    // success.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the library allocates one and replaces it as the output grows; the
    // caller has to free the last one.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    // The scan script names a single component, so a scripted picture is grey.
    c.input_components = scans.empty() ? 3 : 1;
    c.in_color_space = scans.empty() ? JCS_RGB : JCS_GRAYSCALE;
    // Needs the input colour space set above, and resets the other settings, so quality and scans
    // have to come after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    if (!scans.empty()) {
        // Takes the place of the script jpeg_simple_progression has set. The library keeps only
        // the pointer, so scans has to live until the compression is finished.
        c.scan_info = scans.data();
        c.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w * c.input_components));
    while (c.next_scanline < c.image_height) {
        // One flat colour, 200, 60, 30 (or grey 200), keeps the JPEG loss small enough for the
        // tests' tolerance of 4.
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c.input_components; ++k)
                row[static_cast<std::size_t>(x * c.input_components + k)] =
                    static_cast<std::uint8_t>(k == 0   ? 200
                                              : k == 1 ? 60
                                                       : 30);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // The pointer and size are final only after jpeg_finish_compress, and the copy has to be made
    // before the buffer is freed.
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

// A JPEG whose frame header claims w x h, over pixel data for a far smaller picture.
Bytes jpegClaiming(int w, int h) {
    Bytes b = jpegBytes(16, 16, false);
    // Starts behind the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. After the marker come two length bytes and one of precision, then height and
    // width, high byte first: 60000 is written as EA 60. The loop's bound keeps i + 8 inside the
    // data.
    for (std::size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            b[i + 5] = static_cast<std::uint8_t>(h >> 8);
            b[i + 6] = static_cast<std::uint8_t>(h);
            b[i + 7] = static_cast<std::uint8_t>(w >> 8);
            b[i + 8] = static_cast<std::uint8_t>(w);
            break;
        }
    return b;
}

// One grey channel sent as 127 progressive scans: each AC coefficient on its own, first
// its high bits, then its last.
std::vector<jpeg_scan_info> manyScans() {
    std::vector<jpeg_scan_info> scans;
    // The numbers after the component list are the first and last coefficient, then the high and
    // low bit positions. This scan sends the DC coefficient; with the 63 scans of each loop that
    // makes 1 + 63 + 63 = 127.
    scans.push_back({1, {0}, 0, 0, 0, 1});
    for (int k = 1; k < 64; ++k) scans.push_back({1, {0}, k, k, 0, 1});
    // Sends the bit held back by the loop above, so it has to come after it: a coefficient can be
    // refined only once its high bits are there.
    for (int k = 1; k < 64; ++k) scans.push_back({1, {0}, k, k, 1, 0});
    return scans;
}

TEST(ImageDecode, GoodPicturesComeBackWhole) {
    const Image png = gradient(37, 21);
    std::string error;
    const auto decoded = decodeImage(pngBytes(png), ImageLimits{}, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 21);
    // PNG loses nothing, so the whole buffer has to match, alpha included.
    EXPECT_EQ(decoded->rgba, png.rgba);

    for (bool progressive : {false, true}) {
        const auto jpeg = decodeImage(jpegBytes(40, 24, progressive), ImageLimits{}, error);
        ASSERT_TRUE(jpeg) << error;
        EXPECT_EQ(jpeg->width, 40);
        EXPECT_EQ(jpeg->height, 24);
        ASSERT_EQ(jpeg->rgba.size(), 40u * 24u * 4u);
        // Row 12, column 20, near the middle: byte (12 * 40 + 20) * 4 = 2000, inside the size
        // asserted just above. JPEG carries no alpha, so the decoder has to supply the 255.
        const std::uint8_t* mid = &jpeg->rgba[(12 * 40 + 20) * 4];
        EXPECT_NEAR(mid[0], 200, 4);
        EXPECT_NEAR(mid[1], 60, 4);
        EXPECT_NEAR(mid[2], 30, 4);
        EXPECT_EQ(mid[3], 255);
    }
}

TEST(ImageDecode, BadPicturesAreErrorsThatSayWhy) {
    // Pictures of 65 x 10 and 8 x 65 take 2600 and 2080 bytes, far below this budget of 16384, so
    // it is the side limit that refuses them.
    ImageLimits small;
    small.maxSide = 64;
    small.maxPixelBytes = 64 * 64 * 4;
    ImageLimits fewBytes;
    // The 40 x 30 PNG needs 4800 bytes of pixels, so it breaks this limit while its sides stay
    // unlimited by the test.
    fewBytes.maxPixelBytes = 1000;
    ImageLimits littleWork;
    littleWork.maxWorkBytes = 1000;

    const Bytes png = pngBytes(gradient(40, 30));
    Bytes pngCut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    Bytes pngGarbled = png;
    // The signature and header chunk take the first 8 + 25 = 33 bytes and stay whole, so the
    // damage falls on what follows them.
    for (std::size_t i = 40; i < pngGarbled.size(); i += 3) pngGarbled[i] ^= 0x5A;
    Bytes jpegGarbled = jpegBytes(64, 64, false);
    // Leaves the start marker, so the bytes still begin like a JPEG, and wipes out the headers
    // behind it.
    for (std::size_t i = 2; i < 200 && i < jpegGarbled.size(); ++i) jpegGarbled[i] = 0xFF;

    struct Case {
        const char* what;
        Bytes bytes;
        ImageLimits limits;
        // Only a part of the message, so the rest of its wording can change without breaking the
        // row.
        const char* errorHas;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}, "no bytes"},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, {}, "neither a PNG nor a JPEG"},
        {"a PNG wider than the limit", pngBytes(gradient(65, 10)), small, "over the limit of 64"},
        {"a JPEG taller than the limit", jpegBytes(8, 65, false), small, "over the limit of 64"},
        {"a JPEG claiming 60000 x 60000", jpegClaiming(60000, 60000), {}, "over the limit"},
        {"a PNG over the pixel budget", png, fewBytes, "over the limit of 1000"},
        {"a progressive JPEG over the work budget", jpegBytes(256, 256, true), littleWork,
         "damaged JPEG"},
        {"a JPEG of 127 scans", jpegBytes(8, 8, true, manyScans()), {}, "more than 100 scans"},
        {"a PNG cut in half", pngCut, {}, "PNG"},
        {"a garbled PNG", pngGarbled, {}, "PNG"},
        {"a garbled JPEG", jpegGarbled, {}, "damaged JPEG"},
        {"a PNG signature alone", Bytes(png.begin(), png.begin() + 8), {}, "PNG"},
        {"a JPEG signature alone", {0xFF, 0xD8, 0xFF}, {}, "damaged JPEG"},
    };
    for (const Case& c : cases) {
        // New for each row, so a message left by an earlier row cannot satisfy the search below.
        std::string error;
        EXPECT_FALSE(decodeImage(c.bytes, c.limits, error)) << c.what;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace sw
