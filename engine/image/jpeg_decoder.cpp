// JPEG through libjpeg-turbo. libjpeg reports errors by calling error_exit, which must not
// return; ours longjmps back to the step that called libjpeg, across libjpeg's C frames
// only. The decompressor's owner then frees libjpeg's memory on the error path as on the
// good one.

#include <fmt/format.h>
#include <jerror.h>

#include <csetjmp>
#include <cstdio>

// jpeglib.h wants FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/image/image.h"
#include "engine/image/internal/codecs.h"

namespace sw::image {

namespace {

// A progressive JPEG may carry any number of scans, each a pass over the whole picture:
// thousands of tiny ones make a small file take minutes. Real pictures have about ten.
constexpr int kMaxScans = 100;
// Corrupt data makes libjpeg warn and go on; past this many warnings the file is refused.
constexpr int kMaxWarnings = 100;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int warnings = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void errorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void emitMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && ++err->warnings > kMaxWarnings) {
        std::snprintf(err->message, sizeof err->message, "more than %d warnings", kMaxWarnings);
        std::longjmp(err->jump, 1);
    }
}

void limitScans(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxScans);
        std::longjmp(err->jump, 1);
    }
}

// libjpeg's state, destroyed on every path (destroying one never created is a no-op).
struct Decompressor {
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    jpeg_progress_mgr progress{};
    Decompressor() { cinfo.err = jpeg_std_error(&err.pub); }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

// The two steps below each run libjpeg under a setjmp of their own and return false if it
// gave up (err.message says why). Neither has a C++ object of its own alive across a
// libjpeg call, so the longjmp from errorExit skips no destructor.
bool readHeader(Decompressor& d, std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    if (setjmp(d.err.jump)) return false;
    d.err.pub.error_exit = errorExit;
    d.err.pub.emit_message = emitMessage;
    jpeg_create_decompress(&d.cinfo);
    d.cinfo.mem->max_memory_to_use = static_cast<long>(limits.maxWorkBytes);
    d.progress.progress_monitor = limitScans;
    d.cinfo.progress = &d.progress;
    jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    return true;
}

bool readPixels(Decompressor& d, Image& out) {
    if (setjmp(d.err.jump)) return false;
    d.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d.cinfo);
    out.width = static_cast<int>(d.cinfo.output_width);
    out.height = static_cast<int>(d.cinfo.output_height);
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(stride * static_cast<std::size_t>(out.height));
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = out.rgba.data() + stride * d.cinfo.output_scanline;
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

}  // namespace

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                std::string& error) {
    Decompressor d;
    if (!readHeader(d, bytes, limits)) {
        error = fmt::format("a damaged JPEG ({})", d.err.message);
        return std::nullopt;
    }
    if (std::string problem = sizeProblem(d.cinfo.image_width, d.cinfo.image_height, limits);
        !problem.empty()) {
        error = "JPEG: " + problem;
        return std::nullopt;
    }
    Image out;
    if (!readPixels(d, out)) {
        error = fmt::format("a damaged JPEG ({})", d.err.message);
        return std::nullopt;
    }
    return out;
}

}  // namespace sw::image
