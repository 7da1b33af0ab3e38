// Replay text: round trip, and a malformed replay refused with its line number.
#include "engine/Replay.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

// Fills a replay by hand, writes it out and parses it back, then feeds the parser short faulty
// texts and edits texts in place. The parser reports failure through its return value and an error
// string that opens with the line number, so most checks compare line numbers or error prefixes.
// Refreshing hashes and replacing states work on the text itself, because comments and spacing
// have no place in a Replay and must survive the edit.
TEST(Replay, WrittenTextReadsBackTheSame)
{
    Replay r;
    r.seed = 99;
    r.frameTime = 0.02f;
    r.endFrame = 300;
    r.scene = "Level";
    r.level = "Levels/Lv2";
    // The leading zero digit and the use of the full 64 bits would show a hash that lost its width
    // on the way through the text.
    r.content.push_back({"templates", "Levels/Lv1", 0x0123456789abcdefull});
    // Frames never decrease down this list, since the parser refuses an event that goes back. The
    // axis value is a fraction because an axis value of 3 is refused.
    r.events = {{10, ReplayEventKind::TouchDown, 0, 540, 400, "", 0},
                {11, ReplayEventKind::TouchMove, 0, 612.5f, 400, "", 0},
                {12, ReplayEventKind::TouchUp, 0, 612.5f, 400, "", 0},
                {20, ReplayEventKind::KeyDown, 0, 0, 0, "J", 0},
                {21, ReplayEventKind::Axis, 0, 0, 0, "Horizontal", -0.5f},
                {30, ReplayEventKind::Pause, 0, 0, 0, "", 0}};
    // State frames must strictly increase. The last member is the line number, left at 0 here and
    // filled in by the parser. The first hash has its top bit set, so it would not fit a signed
    // 64-bit number.
    r.states = {{60, 0xfedcba9876543210ull, 0}, {120, 0x1ull, 0}};
    Replay back;
    std::string error;
    // Asserted rather than expected, because the checks below index into vectors that a failed
    // parse may leave empty.
    ASSERT_TRUE(ParseReplay(WriteReplay(r), back, error)) << error;
    EXPECT_EQ(back.seed, 99u);
    EXPECT_FLOAT_EQ(back.frameTime, 0.02f);
    EXPECT_EQ(back.endFrame, 300);
    EXPECT_EQ(back.scene, "Level");
    EXPECT_EQ(back.level, "Levels/Lv2");
    EXPECT_EQ(back.levelLine, 5u) << "after the magic, seed, frame time and scene";
    ASSERT_EQ(back.content.size(), 1u);
    EXPECT_EQ(back.content[0].hash, 0x0123456789abcdefull);
    ASSERT_EQ(back.events.size(), r.events.size());
    EXPECT_FLOAT_EQ(back.events[1].x, 612.5f);
    EXPECT_EQ(back.events[3].name, "J");
    EXPECT_FLOAT_EQ(back.events[4].value, -0.5f);
    EXPECT_EQ(back.events[5].kind, ReplayEventKind::Pause);
    ASSERT_EQ(back.states.size(), 2u);
    EXPECT_EQ(back.states[0].frame, 60);
    EXPECT_EQ(back.states[0].hash, 0xfedcba9876543210ull);
    EXPECT_EQ(back.states[1].line, 14u) << "after the six events, before the end";
}

TEST(Replay, MalformedTextNamesTheLine)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"hello", "line 1: expected \"zefa-replay 1\""},
        {"zefa-replay 1\nseed x", "line 2: seed"},
        {"zefa-replay 1\n# note\n10 touch-down 0 1", "line 3: wrong number of arguments"},
        {"zefa-replay 1\n10 touch-down 0 nan 1", "line 2: bad arguments"},
        {"zefa-replay 1\n10 wiggle", "line 2: unknown event"},
        {"zefa-replay 1\n10 pause\n9 resume", "line 3: frame numbers must not go back"},
        {"zefa-replay 1\n0 pause", "line 2: unknown line"},
        {"zefa-replay 1\n5 axis Horizontal 3", "line 2: bad arguments"},
        {"zefa-replay 1\ncontent templates Lv1 xyz", "line 2: content hash"},
        {"zefa-replay 1\nframe-time 0", "line 2: frame-time"},
        {"zefa-replay 1\nlevel", "line 2: level expects"},
        {"zefa-replay 1\nlevel Levels/Lv1 Levels/Lv2", "line 2: level expects"},
        {"zefa-replay 1\nlevel Levels/Lv1\n# again\nlevel Levels/Lv2", "line 4: a replay plays one level"},
        {"zefa-replay 1\nstate 60", "line 2: state expects"},
        {"zefa-replay 1\nstate 0 ab", "line 2: state expects"},
        {"zefa-replay 1\nstate 60 xyz", "line 2: state expects"},
        {"zefa-replay 1\nstate 120 ab\nstate 60 cd", "line 3: state frames must go forward"},
        {"zefa-replay 1\nstate 60 ab\nstate 60 ab", "line 3: state frames must go forward"},
        {"zefa-replay 1\nstate 2160060 ab", "line 2: frame 2160060 is past the last frame"},
        // Frame numbers past ten hours would keep a run going for days (or for ever).
        {"zefa-replay 1\nend 1000000000", "line 2: frame 1000000000 is past the last frame"},
        {"zefa-replay 1\n9223372036854775807 pause",
         "line 2: frame 9223372036854775807 is past the last frame"},
        {"zefa-replay 1\n1 pause\n2160001 resume", "line 3: frame 2160001 is past the last frame"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Replay r;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, r, error));
        // rfind with position 0 matches at the very start or not at all, so this is a prefix test
        // and the rest of the message may change freely.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    // Ten hours is the last frame still accepted.
    Replay r;
    std::string error;
    // Ten hours at 60 frames a second is 10 * 3600 * 60 = 2160000. The limit is inclusive for
    // events and for the end, and 2160001 is refused above.
    EXPECT_TRUE(ParseReplay("zefa-replay 1\n2160000 pause\nend 2160000", r, error)) << error;
}

TEST(Replay, RefreshingHashesRewritesOnlyTheHashes)
{
    // The double space, the tab and the one-digit hash are deliberate: the spacing must come back
    // unchanged while the hash grows to sixteen digits.
    const std::string before = "zefa-replay 1\n# Level 2 won\nlevel Levels/Lv2\n"
                               "content templates Levels/Lv2 0\ncontent  scenes Level\t00000000000000ab\n"
                               "10 touch-down 0 540 600\nend 20\n";
    // A result of 0 stands for content that does not exist, which is how the Levels/Lv9 line
    // further down gets refused.
    const auto hashOf = [](std::string_view kind, std::string_view path) -> uint64_t {
        return kind == "templates" && path == "Levels/Lv2" ? 0x1234
               : kind == "scenes"                          ? 0xfedcba9876543210
                                                           : 0;
    };
    std::string text = before, error;
    ASSERT_TRUE(RefreshReplayHashes(text, hashOf, error)) << error;
    EXPECT_EQ(text, "zefa-replay 1\n# Level 2 won\nlevel Levels/Lv2\n"
                    "content templates Levels/Lv2 0000000000001234\ncontent  scenes Level\tfedcba9876543210\n"
                    "10 touch-down 0 540 600\nend 20\n");
    Replay r;
    ASSERT_TRUE(ParseReplay(text, r, error)) << error;
    EXPECT_EQ(r.content[1].hash, 0xfedcba9876543210ull);

    // A line naming a file the content does not have, or malformed text, is refused and left alone.
    struct Case
    {
        std::string text;
        const char* expected;
    };
    for (const Case& c : {Case{"zefa-replay 1\ncontent templates Levels/Lv9 0\n",
                               "line 2: content names templates/Levels/Lv9"},
                          Case{"zefa-replay 1\nseed x\n", "line 2: seed"}})
    {
        SCOPED_TRACE(c.text);
        // Works on a copy, so the text after the refused call can be compared with the original.
        std::string t = c.text;
        EXPECT_FALSE(RefreshReplayHashes(t, hashOf, error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(t, c.text);
    }
}

TEST(Replay, ReplacingStatesKeepsEveryOtherLine)
{
    struct Case
    {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::vector<ReplayState> states = {{60, 0xab, 0}, {120, 0xcd, 0}};
    const std::string taken = "state 60 00000000000000ab\nstate 120 00000000000000cd\n";
    // The first text has old states on both sides of an event, and its state 60 stands before
    // frame 10, so state and event frames are ordered separately. The second has no final newline,
    // so one must be added first or the new state would run into "10 pause".
    const Case cases[] = {
        {"old states go, new ones land before the end",
         "zefa-replay 1\n# won\nstate 60 1\n10 pause\nstate 90 2\nend 130\n",
         "zefa-replay 1\n# won\n10 pause\n" + taken + "end 130\n"},
        {"without an end they are appended", "zefa-replay 1\n10 pause", "zefa-replay 1\n10 pause\n" + taken},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = c.before, error;
        ASSERT_TRUE(ReplaceReplayStates(text, states, error)) << error;
        EXPECT_EQ(text, c.after);
    }
    // A text that does not parse is refused before anything is removed from it.
    std::string bad = "zefa-replay 1\nstate x\n", error;
    EXPECT_FALSE(ReplaceReplayStates(bad, states, error));
    EXPECT_EQ(bad, "zefa-replay 1\nstate x\n");
}
