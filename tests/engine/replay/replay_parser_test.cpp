/*
 * Feeds script text straight to parseReplay, with no file and no player, and checks either the
 * exact error or the fields of the events that come back. Refusals are driven by one table;
 * accepted scripts are read back event by event, including which section, frame and source line
 * each belongs to. The last tests stand right at the line and file size limits and then one
 * character past them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/replay/replay.h"

namespace sw {
namespace {

// The error is compared as a whole, so a change to the parser's wording, or to its lists of
// expected words, has to be made in these rows too.
struct BadScript {
    std::string text;
    std::string error;
};

// The first fault from the left is the one reported: 'touch a down' fails on the finger id before
// the action is looked at. Comments are cut off first, so '5 # ...' fails just as '5' does. Words
// are case-sensitive. A number too big for a float, such as 1e999, counts as bad rather than out
// of range. Junk is shortened for the message: 50 letters become 40 and three dots. Within a
// section a frame may repeat but not go back, so 4 after 5 fails.
const BadScript kBadScripts[] = {
    {"x touch 0 up", "bad.replay:1: bad frame 'x' (expected a whole number from 0)"},
    {"1.5 touch 0 up", "bad.replay:1: bad frame '1.5' (expected a whole number from 0)"},
    {"-1 touch 0 up", "bad.replay:1: negative frame '-1'"},
    {"99999999999999999999999 key escape",
     "bad.replay:1: frame '99999999999999999999999' is too large (at most 100000000)"},
    {"5", "bad.replay:1: frame 5 has no event"},
    {"5 # a frame and a comment", "bad.replay:1: frame 5 has no event"},
    {"3 jump", "bad.replay:1: unknown event 'jump' (expected touch, mouse, key, tilt or focus)"},
    {"3 Touch 0 up",
     "bad.replay:1: unknown event 'Touch' (expected touch, mouse, key, tilt or focus)"},
    {"3 touch", "bad.replay:1: touch needs a finger id"},
    {"3 touch a down 1 2", "bad.replay:1: bad finger id 'a' (expected a whole number from 0)"},
    {"3 touch -1 down 1 2", "bad.replay:1: bad finger id '-1' (expected a whole number from 0)"},
    {"3 touch 0", "bad.replay:1: touch needs down, move, drag or up"},
    {"3 touch 0 tap", "bad.replay:1: unknown touch action 'tap' (expected down, move, drag or up)"},
    {"3 touch 0 down", "bad.replay:1: touch down needs <x> <y> or @<object>"},
    {"3 touch 0 down 5 # no y", "bad.replay:1: touch down needs <x> <y> or @<object>"},
    {"3 touch 0 move 1 2 3", "bad.replay:1: unexpected '3' after touch move"},
    {"3 touch 0 down 1 y", "bad.replay:1: bad y coordinate 'y'"},
    {"3 touch 0 down 1,5 2", "bad.replay:1: bad x coordinate '1,5'"},
    {"3 touch 0 down 12px 2", "bad.replay:1: bad x coordinate '12px'"},
    {"3 touch 0 down nan 2", "bad.replay:1: bad x coordinate 'nan'"},
    {"3 touch 0 move 1 inf", "bad.replay:1: bad y coordinate 'inf'"},
    {"3 touch 0 down 1e999 2", "bad.replay:1: bad x coordinate '1e999'"},
    {"3 touch 0 up 4 5", "bad.replay:1: unexpected '4' after touch up"},
    {"3 touch 0 down @", "bad.replay:1: '@' needs an object name"},
    {"3 touch 0 down @   # a comment", "bad.replay:1: '@' needs an object name"},
    {"3 mouse", "bad.replay:1: mouse needs down, move or up"},
    {"3 mouse click 1 2", "bad.replay:1: unknown mouse action 'click' (expected down, move or up)"},
    {"3 mouse up", "bad.replay:1: mouse up needs <x> <y> or @<object>"},
    {"3 mouse move 1 2 3", "bad.replay:1: unexpected '3' after mouse move"},
    {"3 key", "bad.replay:1: key needs a key name"},
    {"3 key q",
     "bad.replay:1: unknown key 'q' (expected escape, up, down, left, right, w, s or space)"},
    {"3 key Escape",
     "bad.replay:1: unknown key 'Escape' (expected escape, up, down, left, right, w, s or space)"},
    {"3 key escape press",
     "bad.replay:1: unknown key action 'press' (expected hold, release or nothing)"},
    {"3 key space hold now", "bad.replay:1: unexpected 'now' after key"},
    {"3 tilt 0 0", "bad.replay:1: tilt needs <ax> <ay> <az>"},
    {"3 tilt 0 0 z", "bad.replay:1: bad tilt value 'z'"},
    {"3 tilt 0 0 -1 2", "bad.replay:1: unexpected '2' after tilt"},
    {"3 focus", "bad.replay:1: focus needs lost or gained"},
    {"3 focus away", "bad.replay:1: unknown focus change 'away' (expected lost or gained)"},
    {"3 focus Lost", "bad.replay:1: unknown focus change 'Lost' (expected lost or gained)"},
    {"3 focus lost now", "bad.replay:1: unexpected 'now' after focus"},
    // Odd bytes and long junk stay readable in the message.
    {"3 key \x01\x7f",
     "bad.replay:1: unknown key '\\x01\\x7f' (expected escape, up, down, left, right, w, s or "
     "space)"},
    {"3 " + std::string(50, 'j'), "bad.replay:1: unknown event '" + std::string(40, 'j') +
                                      "...' (expected touch, mouse, key, tilt or focus)"},
    // Line numbers count blank and comment lines; the first error is the one reported.
    {"1 key escape\n\n# going back\n5 key escape\n4 key escape",
     "bad.replay:5: frame 4 comes after frame 5"},
    {"1 key escape\r\n2 jump\r\n3 fly\r\n",
     "bad.replay:2: unknown event 'jump' (expected touch, mouse, key, tilt or focus)"},
    {"scene", "bad.replay:1: scene needs a scene name"},
    {"scene   # no name", "bad.replay:1: scene needs a scene name"},
    {"scene Game Over\n9 key escape\n3 key escape", "bad.replay:3: frame 3 comes after frame 9"},
};

// Each scene line starts a section of its own frames; the name is the rest of the line.
TEST(ReplayParser, SceneLinesStartSectionsThatCountTheirOwnFrames) {
    // Frame 0 after frame 500 is accepted here because a scene line lies between them; without it
    // the script would be refused for going back.
    ReplayParseResult r = parseReplay(
        "500 key escape\nscene Game Over  # the results\n0 key escape\nscene Level1\n2 key w\n",
        "sections.replay");
    ASSERT_TRUE(r.ok()) << r.error;
    // The space inside 'Game Over' is kept, while the comment and the blanks before it are
    // dropped.
    EXPECT_EQ(r.script.scenes, (std::vector<std::string>{"Game Over", "Level1"}));
    ASSERT_EQ(r.script.events.size(), 3u);
    // Section 0 holds what comes before the first scene line, so section n belongs to scenes[n -
    // 1]: the last event, in section 2, is played in Level1.
    EXPECT_EQ(r.script.events[0].section, 0u);
    EXPECT_EQ(r.script.events[1].section, 1u);
    EXPECT_EQ(r.script.events[1].frame, 0u);
    EXPECT_EQ(r.script.events[2].section, 2u);
}

TEST(ReplayParser, RejectsMalformedLinesWithFileAndLine) {
    for (const BadScript& c : kBadScripts) {
        ReplayParseResult r = parseReplay(c.text, "bad.replay");
        // Expectations rather than assertions, so one wrong row does not hide the rest of the
        // table; the script is printed to tell which row it was.
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(c.error, r.error) << c.text;
    }
}

TEST(ReplayParser, ReadsEveryKindOfEvent) {
    // One script that mixes the forms a hand-written file may have: a UTF-8 byte order mark,
    // comments, a blank line, leading spaces, a tab, one CRLF ending and no newline at the end.
    // The '#' right after the mark also ends the hex escape; a digit or a letter from a to f there
    // would be taken into it.
    const std::string text =
        "\xEF\xBB\xBF# opens the hangar, then backs out\n"
        "0 touch 0 down 100 200.5   # thumb\n"
        "0 touch 1 down @  Play button   # second finger\n"
        "\n"
        "  2\ttouch 0 move -3 4e2\r\n"
        "3 touch 0 up\n"
        "3 mouse down 10 20\n"
        "4 mouse move @Settings gear\n"
        "5 mouse up 1 2\n"
        "6 key escape\n"
        "6 key space hold\n"
        "7 key space release\n"
        "0008 tilt 0.1 -0.2 -1\n"
        "9 touch 12 up\n"
        "10 focus lost   # the player switches away\n"
        "11 focus gained";
    ReplayParseResult r = parseReplay(text, "hangar.replay");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ("hangar.replay", r.script.fileName);
    const std::vector<ReplayEvent>& e = r.script.events;
    // Sixteen lines give 14 events, as the opening comment and the blank line give none. An
    // assertion, because the checks below index up to 13.
    ASSERT_EQ(14u, e.size());

    EXPECT_EQ(0u, e[0].frame);
    EXPECT_EQ(2, e[0].line);
    EXPECT_EQ(ReplayAction::TouchDown, e[0].action);
    EXPECT_EQ(0, e[0].touchId);
    EXPECT_EQ(glm::vec2(100, 200.5f), e[0].position);
    // An empty name marks an event placed by its coordinates.
    EXPECT_EQ("", e[0].object);

    EXPECT_EQ(ReplayAction::TouchDown, e[1].action);
    EXPECT_EQ(1, e[1].touchId);
    // The '@' and the blanks around the name are dropped and the space inside is kept. Parsing
    // does not ask whether such an object exists; the name is simply stored.
    EXPECT_EQ("Play button", e[1].object);

    EXPECT_EQ(2u, e[2].frame);
    EXPECT_EQ(5, e[2].line);
    EXPECT_EQ(ReplayAction::TouchMove, e[2].action);
    // The exponent form is accepted, 4e2 being 400, and so are negative coordinates.
    EXPECT_EQ(glm::vec2(-3, 400), e[2].position);

    EXPECT_EQ(ReplayAction::TouchUp, e[3].action);
    EXPECT_EQ(ReplayAction::MouseDown, e[4].action);
    EXPECT_EQ(glm::vec2(10, 20), e[4].position);
    EXPECT_EQ(ReplayAction::MouseMove, e[5].action);
    EXPECT_EQ("Settings gear", e[5].object);
    EXPECT_EQ(ReplayAction::MouseUp, e[6].action);
    EXPECT_EQ(glm::vec2(1, 2), e[6].position);

    // A key name alone is a tap; the words hold and release after it give the other two actions.
    EXPECT_EQ(ReplayAction::KeyTap, e[7].action);
    EXPECT_EQ(Key::Escape, e[7].key);
    EXPECT_EQ(ReplayAction::KeyHold, e[8].action);
    EXPECT_EQ(Key::Space, e[8].key);
    EXPECT_EQ(ReplayAction::KeyRelease, e[9].action);

    // Leading zeros do not make the number octal: 0008 is frame 8.
    EXPECT_EQ(8u, e[10].frame);
    EXPECT_EQ(ReplayAction::Tilt, e[10].action);
    // Compared exactly, so the parser must round 0.1 and -0.2 to the same floats as the compiler
    // does for these literals.
    EXPECT_EQ(glm::vec3(0.1f, -0.2f, -1), e[10].tilt);

    // Lifting a finger that never went down is left to the input tracker to ignore.
    EXPECT_EQ(ReplayAction::TouchUp, e[11].action);
    EXPECT_EQ(12, e[11].touchId);

    EXPECT_EQ(10u, e[12].frame);
    EXPECT_EQ(ReplayAction::FocusLost, e[12].action);
    EXPECT_EQ(ReplayAction::FocusGained, e[13].action);
}

TEST(ReplayParser, EveryKeyName) {
    ReplayParseResult r = parseReplay(
        "0 key escape\n0 key up\n0 key down\n0 key left\n0 key right\n0 key w\n0 key s\n"
        "0 key space\n",
        "keys.replay");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(8u, r.script.events.size());
    // In the order of the script's lines, since the loop pairs them by index. A new key needs a
    // line above, an entry here and a higher count in both the assertion and the loop.
    const Key expected[] = {Key::Escape, Key::Up, Key::Down, Key::Left,
                            Key::Right,  Key::W,  Key::S,    Key::Space};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(expected[i], r.script.events[i].key) << i;
}

TEST(ReplayParser, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    // A script without events is valid, not an error, and a line of blanks and a tab counts as
    // blank.
    for (const char* text : {"", "\n\n", "# nothing yet\n   \t\n# still nothing"}) {
        ReplayParseResult r = parseReplay(text, "empty.replay");
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.script.events.empty());
    }
}

TEST(ReplayParser, LineLengthLimit) {
    // The text before the dashes is 14 characters, '#' included, so with a limit of 4096 there are
    // 4082 dashes. The comment counts towards the length although it is then ignored.
    std::string longest = "0 key escape #" + std::string(kReplayMaxLineLength - 14, '-');
    ASSERT_EQ(kReplayMaxLineLength, longest.size());
    // Exactly at the limit is still accepted, and the newline is not counted.
    EXPECT_TRUE(parseReplay(longest + "\n", "long.replay").ok());
    // One dash more makes 4097. The long line is the second and has no newline after it, so this
    // also covers the number in the message and the last line of a script.
    EXPECT_EQ("long.replay:2: line is longer than 4096 characters",
              parseReplay("0 key escape\n" + longest + "-", "long.replay").error);
}

TEST(ReplayParser, SizeLimit) {
    // 1 + 1022 + 1 makes 1024 bytes, which divides 16 MiB evenly: the loop stops after 16384 lines
    // exactly at the limit, as the assertion confirms. Another line length could overshoot it.
    const std::string line = "#" + std::string(1022, '-') + "\n";
    std::string text;
    while (text.size() < kReplayMaxBytes) text += line;
    ASSERT_EQ(kReplayMaxBytes, text.size());
    EXPECT_TRUE(parseReplay(text, "big.replay").ok());
    // A single extra byte is enough to be refused, and the message names no line.
    text += '\n';
    EXPECT_EQ("big.replay: replay script is larger than 16 MiB",
              parseReplay(text, "big.replay").error);
}

}  // namespace
}  // namespace sw
