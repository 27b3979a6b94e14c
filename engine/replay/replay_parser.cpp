/*
 * Turns the text of a replay script into scene names and input events, stopping at the first line
 * it cannot read. parseReplay() cuts the text into lines, drops comments, handles scene lines
 * itself and gives the others to a LineParser. That parser reads a frame, a verb and the verb's
 * arguments in order from one Fields cursor and writes them straight into the caller's event. A
 * failing step returns false and leaves its message in error_, and parseReplay() adds the file and
 * line in front.
 */
#include <charconv>
#include <cmath>

#include "engine/core/quote.h"
#include "engine/core/time.h"
#include "engine/replay/replay.h"

namespace sw {

namespace {

struct KeyName {
    std::string_view name;
    Key key;
};

// Names match exactly, in lower case. key() repeats the list in its error text, so a new key
// belongs in both places.
constexpr KeyName kKeyNames[] = {
    {"escape", Key::Escape}, {"up", Key::Up}, {"down", Key::Down}, {"left", Key::Left},
    {"right", Key::Right},   {"w", Key::W},   {"s", Key::S},       {"space", Key::Space},
};

// '\n' is absent because parseReplay() has already cut the text there; '\r' counts as space, so
// lines ending in CR LF read the same.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A token as it goes into an error message: short, and printable whatever the file holds.
std::string quoted(std::string_view token) {
    constexpr std::size_t kShown = 40;
    return quote(token, kShown);
}

// Whitespace-separated fields of one line, comment already cut off.
class Fields {
  public:
    explicit Fields(std::string_view line) : rest_(line) {}

    // An empty token means the line is used up, which the callers take as a missing argument. From
    // "  12 key up" it returns "12" and leaves " key up". The token is a view into the line, not a
    // copy.
    std::string_view next() {
        rest_ = trim(rest_);
        std::size_t end = 0;
        while (end < rest_.size() && !isSpace(rest_[end])) ++end;
        std::string_view token = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return token;
    }
    std::string_view rest() const { return trim(rest_); }
    void clear() { rest_ = {}; }

  private:
    std::string_view rest_;
};

// Parses one non-blank line into an event; on failure error() says what is wrong, without
// the "<file>:<line>: " in front.
class LineParser {
  public:
    LineParser(std::string_view line, ReplayEvent& event) : fields_(line), event_(event) {}

    bool parse();
    const std::string& error() const { return error_; }

  private:
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool frame();
    bool touch();
    bool mouse();
    bool key();
    bool tilt();
    bool focus();
    bool position(std::string_view what);
    bool number(std::string_view token, std::string_view what, float& out);
    bool end(std::string_view what);

    Fields fields_;
    ReplayEvent& event_;
    std::string error_;
};

bool LineParser::parse() {
    if (!frame()) return false;
    std::string_view verb = fields_.next();
    if (verb == "touch") return touch();
    if (verb == "mouse") return mouse();
    if (verb == "key") return key();
    if (verb == "tilt") return tilt();
    if (verb == "focus") return focus();
    if (verb.empty()) return fail("frame " + std::to_string(event_.frame) + " has no event");
    return fail("unknown event " + quoted(verb) + " (expected touch, mouse, key, tilt or focus)");
}

// The line is trimmed and not blank, so the token has at least one character and front() is valid.
bool LineParser::frame() {
    std::string_view token = fields_.next();
    const char* first = token.data();
    const char* last = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(first, last, event_.frame);
    if (ec == std::errc() && ptr == last && event_.frame <= kMaxRunFrames) return true;
    if (token.front() == '-') return fail("negative frame " + quoted(token));
    // A number too big for the type and one that reads well but passes kMaxRunFrames get the same
    // message. "12x" is neither: reading stops at the x, so ptr is not last and it ends as a bad
    // frame.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && ptr == last))
        return fail("frame " + quoted(token) + " is too large (at most " +
                    std::to_string(kMaxRunFrames) + ")");
    return fail("bad frame " + quoted(token) + " (expected a whole number from 0)");
}

bool LineParser::touch() {
    std::string_view id = fields_.next();
    if (id.empty()) return fail("touch needs a finger id");
    const char* last = id.data() + id.size();
    // from_chars stops quietly at the first character that does not fit, so "2x" would give 2
    // without the test of ptr.
    auto [ptr, ec] = std::from_chars(id.data(), last, event_.touchId);
    if (ec != std::errc() || ptr != last || event_.touchId < 0)
        return fail("bad finger id " + quoted(id) + " (expected a whole number from 0)");

    std::string_view action = fields_.next();
    if (action == "down") {
        event_.action = ReplayAction::TouchDown;
        return position("touch down");
    }
    if (action == "move") {
        event_.action = ReplayAction::TouchMove;
        return position("touch move");
    }
    if (action == "drag") {
        // Relative to where the finger is, so a script can drag an object it pressed by name.
        event_.action = ReplayAction::TouchDrag;
        // The two offsets travel in event_.position; the player adds them to the finger's place
        // when the event is played. An @object is not taken here.
        std::string_view dx = fields_.next();
        std::string_view dy = fields_.next();
        if (dy.empty()) return fail("touch drag needs <dx> <dy>");
        if (!number(dx, "x movement", event_.position.x)) return false;
        if (!number(dy, "y movement", event_.position.y)) return false;
        return end("touch drag");
    }
    if (action == "up") {
        event_.action = ReplayAction::TouchUp;
        return end("touch up");
    }
    if (action.empty()) return fail("touch needs down, move, drag or up");
    return fail("unknown touch action " + quoted(action) + " (expected down, move, drag or up)");
}

bool LineParser::mouse() {
    std::string_view action = fields_.next();
    if (action == "down") {
        event_.action = ReplayAction::MouseDown;
        return position("mouse down");
    }
    if (action == "move") {
        event_.action = ReplayAction::MouseMove;
        return position("mouse move");
    }
    if (action == "up") {
        event_.action = ReplayAction::MouseUp;
        return position("mouse up");
    }
    if (action.empty()) return fail("mouse needs down, move or up");
    return fail("unknown mouse action " + quoted(action) + " (expected down, move or up)");
}

bool LineParser::key() {
    std::string_view name = fields_.next();
    if (name.empty()) return fail("key needs a key name");
    const KeyName* found = nullptr;
    for (const KeyName& k : kKeyNames)
        if (k.name == name) found = &k;
    if (!found)
        return fail("unknown key " + quoted(name) +
                    " (expected escape, up, down, left, right, w, s or space)");
    event_.key = found->key;

    std::string_view mode = fields_.next();
    // "key w" alone is a tap, which the player turns into a press and a release in one go; hold
    // and release are the two halves on their own.
    if (mode.empty())
        event_.action = ReplayAction::KeyTap;
    else if (mode == "hold")
        event_.action = ReplayAction::KeyHold;
    else if (mode == "release")
        event_.action = ReplayAction::KeyRelease;
    else
        return fail("unknown key action " + quoted(mode) + " (expected hold, release or nothing)");
    return end("key");
}

bool LineParser::tilt() {
    event_.action = ReplayAction::Tilt;
    for (int i = 0; i < 3; ++i) {
        std::string_view token = fields_.next();
        if (token.empty()) return fail("tilt needs <ax> <ay> <az>");
        if (!number(token, "tilt value", event_.tilt[i])) return false;
    }
    return end("tilt");
}

bool LineParser::focus() {
    std::string_view change = fields_.next();
    if (change == "lost")
        event_.action = ReplayAction::FocusLost;
    else if (change == "gained")
        event_.action = ReplayAction::FocusGained;
    else if (change.empty())
        return fail("focus needs lost or gained");
    else
        return fail("unknown focus change " + quoted(change) + " (expected lost or gained)");
    return end("focus");
}

bool LineParser::position(std::string_view what) {
    // After '@' the rest of the line is the name, so "mouse down @Big Rock" presses on "Big Rock"
    // and no further field can follow. The name is looked up at playback, not here.
    std::string_view rest = fields_.rest();
    if (!rest.empty() && rest.front() == '@') {
        std::string_view name = trim(rest.substr(1));
        if (name.empty()) return fail("'@' needs an object name");
        event_.object = std::string(name);
        fields_.clear();
        return true;
    }
    std::string_view x = fields_.next();
    std::string_view y = fields_.next();
    if (y.empty()) return fail(std::string(what) + " needs <x> <y> or @<object>");
    if (!number(x, "x coordinate", event_.position.x)) return false;
    if (!number(y, "y coordinate", event_.position.y)) return false;
    return end(what);
}

// The token must be read to its end, be finite and lie within kReplayMaxMagnitude on either side
// of zero. The isfinite() test matters because from_chars accepts "inf" and "nan"; a leading '+'
// is not accepted.
bool LineParser::number(std::string_view token, std::string_view what, float& out) {
    const char* last = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), last, out);
    const bool read = ec == std::errc() && ptr == last && std::isfinite(out);
    if (read && std::fabs(out) <= kReplayMaxMagnitude) return true;
    if (read) return fail(std::string(what) + " " + quoted(token) + " is " + replayOutOfRange());
    return fail("bad " + std::string(what) + " " + quoted(token));
}

bool LineParser::end(std::string_view what) {
    std::string_view extra = fields_.next();
    if (extra.empty()) return true;
    return fail("unexpected " + quoted(extra) + " after " + std::string(what));
}

std::string located(std::string_view fileName, int line, std::string_view message) {
    return std::string(fileName) + ":" + std::to_string(line) + ": " + std::string(message);
}

}  // namespace

// An empty error means success. On an error the result still carries the scenes and events read
// before it, so a caller has to look at error first.
ReplayParseResult parseReplay(std::string_view text, std::string_view fileName) {
    ReplayParseResult result;
    result.script.fileName = std::string(fileName);
    // loadReplay() stops reading once it has passed the limit, so an oversized file arrives here
    // cut short but still too long, and is refused.
    if (text.size() > kReplayMaxBytes) {
        result.error = std::string(fileName) + ": replay script is larger than " +
                       std::to_string(kReplayMaxBytes >> 20) + " MiB";
        return result;
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    int lineNumber = 0;
    std::uint64_t lastFrame = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        // Measured before the comment is cut off, so a long comment counts too.
        if (line.size() > kReplayMaxLineLength) {
            result.error = located(
                fileName, lineNumber,
                "line is longer than " + std::to_string(kReplayMaxLineLength) + " characters");
            return result;
        }
        // A '#' starts a comment wherever it stands, so an object or scene name cannot contain
        // one.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;

        if (Fields words(line); words.next() == "scene") {
            const std::string_view name = words.rest();
            if (name.empty()) {
                result.error = located(fileName, lineNumber, "scene needs a scene name");
                return result;
            }
            result.script.scenes.emplace_back(name);
            // Frames count afresh from each scene's opening, so the first event of a section may
            // have a lower frame than the last one before it.
            lastFrame = 0;
            continue;
        }
        ReplayEvent event;
        event.line = lineNumber;
        // The number of scene lines so far: 0 before the first, 1 after it. The player holds an
        // event back until that many sections have begun.
        event.section = result.script.scenes.size();
        LineParser parser(line, event);
        std::string error;
        // Equal frames are fine: 5 then 5 passes, 5 then 4 fails. The player relies on this order,
        // since it stops at the first event not yet due.
        if (!parser.parse())
            error = parser.error();
        else if (event.frame < lastFrame)
            error = "frame " + std::to_string(event.frame) + " comes after frame " +
                    std::to_string(lastFrame);
        if (!error.empty()) {
            result.error = located(fileName, lineNumber, error);
            return result;
        }
        lastFrame = event.frame;
        result.script.events.push_back(std::move(event));
    }
    return result;
}

}  // namespace sw
