/*
 * Splits the command line in two: window flags are read into WindowOptions, and everything else
 * goes to WindowArgs::rest in its original order. Each argument is first divided at its equals
 * sign, then matched against the known flags, whose values are read through small helpers sharing
 * one error string. The first error ends the parse and leaves `out` partly filled, so the caller
 * must check `error` before using it.
 */
#include "app/window/window_options.h"

#include <fmt/format.h>

#include <charconv>

namespace sw::app {

namespace {

// The whole text must be a number: "60x", an empty string, a value too big for int and one outside
// low..high all fail, and `out` is then left as it was.
bool parseInt(const std::string& text, int low, int high, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

WindowArgs takeWindowOptions(const std::vector<std::string>& args, WindowOptions& out) {
    WindowArgs result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // "--fps-cap=30" becomes flag "--fps-cap" with value "30". Only arguments starting with
        // "--" are split, so a file name containing '=' stays whole.
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        }
        auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            // Moving `i` on keeps the loop from reading the value as an argument of its own. The
            // next argument is taken whatever it looks like, even if it starts with "--".
            if (i + 1 < args.size()) return args[++i];
            result.error = fmt::format("{} needs a value", flag);
            return std::nullopt;
        };
        auto number = [&](int low, int high, int& target) {
            const std::optional<std::string> v = takeValue();
            if (v && !parseInt(*v, low, high, target))
                result.error = fmt::format("{}: expected a whole number from {} to {}, got '{}'",
                                           flag, low, high, *v);
        };
        auto noValue = [&]() {
            if (value) result.error = fmt::format("{} takes no value", flag);
        };
        if (flag == "--fullscreen") {
            noValue();
            out.fullscreen = true;
        } else if (flag == "--windowed") {
            noValue();
            out.fullscreen = false;
        } else if (flag == "--width") {
            number(16, 16384, out.width);
        } else if (flag == "--height") {
            number(16, 16384, out.height);
        } else if (flag == "--gles") {
            noValue();
            out.gles = true;
        } else if (flag == "--no-vsync") {
            noValue();
            out.vsync = false;
        } else if (flag == "--fps-cap") {
            int cap = 0;
            number(1, 1000, cap);
            // After a bad value `cap` is still 0, but the error check at the end of the loop body
            // returns before parsing goes on.
            out.fpsCap = cap;
        } else if (flag == "--screenshot") {
            if (const std::optional<std::string> v = takeValue()) {
                out.screenshot = *v;
                // "--screenshot=" does supply a value, an empty one, which has to be refused here
                // because an empty name means that no screenshot was asked for.
                if (out.screenshot.empty()) result.error = "--screenshot needs a file name";
            }
        } else if (flag == "--render-scale") {
            if (const std::optional<std::string> v = takeValue()) {
                out.renderScale = parseRenderScale(*v);
                if (!out.renderScale)
                    result.error = fmt::format(
                        "--render-scale: expected a number from 0.6 to 1 or 'auto', got '{}'", *v);
            }
        } else if (flag == "--frame-stats") {
            noValue();
            out.frameStats = true;
        } else {
            // Passes on the argument as given, not the shortened `flag`, so the common parser
            // still gets any "=value" part.
            result.rest.push_back(args[i]);
        }
        if (!result.error.empty()) return result;
    }
    return result;
}

// The defaults are written out by hand here: a change to WindowOptions, or to kDefaultCap or
// kScreenshotFrames in the front end, needs the same change in this text.
std::string windowOptionsHelp() {
    return "Window:\n"
           "  --fullscreen, --windowed   desktop fullscreen or a window (default); F11 or "
           "Alt+Enter toggles\n"
           "  --width N, --height N      window size (default 1280x720)\n"
           "  --gles                     OpenGL ES 3.0 instead of OpenGL 3.3 core\n"
           "  --no-vsync                 do not wait for the display\n"
           "  --fps-cap N                at most N frames a second (default 60 without vsync)\n"
           "  --screenshot FILE          save a PNG of the window after --frames N frames (default "
           "60)\n"
           "  --render-scale S|auto      the 3D view's resolution: 0.6 to 1 of the window's, or "
           "auto\n"
           "                             (held under the frame budget; the default)\n"
           "  --frame-stats              print frame times, draws, vertices and layers at exit\n"
           "Keyboard play: arrow keys steer, W/S move the throttle lever, space fires.\n";
}

}  // namespace sw::app
