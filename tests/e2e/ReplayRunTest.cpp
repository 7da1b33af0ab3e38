// End to end: the executable plays each shipped level replay alone to its outcome on its own level,
// whatever the level order, and refuses malformed replays with their line.
#include "support/RunZefa.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using testing_support::RunZefa;

// The shipped replays are only read from here. A test that edits one, or lets the executable
// rewrite one, works on a copy under its own temporary folder.
const fs::path kShipped = fs::path(ZEFA_CONTENT_DIR) / "replays";

// What a replay's file name promises: the level it plays and how that level ends.
// ShippedLevelReplays fills it from the name alone, so a misnamed file shows up as a wrong outcome
// in the run.
struct LevelReplay
{
    std::string file;  // "Lv2-win.replay"
    std::string level; // "Levels/Lv2"
    bool win = true;
};

/// The level number of "Lv<n><suffix>", or an empty string when the name has another shape.
std::string LevelNumber(const std::string& file, const std::string& suffix)
{
    // The size test comes first: it demands at least one character between "Lv" and the suffix and
    // keeps the subtraction below from wrapping. "Lv-win.replay" has 13 characters, exactly 2 +
    // 11, and is turned down.
    if (file.size() <= 2 + suffix.size() || !file.starts_with("Lv") || !file.ends_with(suffix)) return {};
    // For "Lv12-win.replay", 15 characters, this takes 15 - 2 - 11 = 2 characters from index 2:
    // "12".
    const std::string n = file.substr(2, file.size() - 2 - suffix.size());
    // A middle part with anything but digits, as in "Lv2-b-win.replay", counts as another shape.
    return std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) ? n : std::string{};
}

/// Every "Lv<n>-win.replay" and "Lv<n>-lose.replay" shipped, sorted by name.
std::vector<LevelReplay> ShippedLevelReplays()
{
    std::vector<LevelReplay> out;
    // Subfolders are not entered, and a missing folder throws, which fails the calling test.
    for (const auto& entry : fs::directory_iterator(kShipped))
    {
        const std::string file = entry.path().filename().string();
        // A name ends with at most one of the two suffixes, so a file is added once or not at all.
        for (const bool win : {true, false})
        {
            const std::string n = LevelNumber(file, win ? "-win.replay" : "-lose.replay");
            if (!n.empty()) out.push_back({file, "Levels/Lv" + n, win});
        }
    }
    // Directory order is unspecified; sorting makes the runs follow the same order everywhere. It
    // is text order, so "Lv10-win.replay" comes before "Lv2-win.replay".
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return out;
}

// The start of the summary line a run prints for this replay. The 1 stays the same whichever level
// plays: the level 2 win gives "level 1 Levels/Lv2 succeeded". Callers add a space so that the
// last word must match whole.
std::string Outcome(const LevelReplay& r)
{
    return "level 1 " + r.level + (r.win ? " succeeded" : " failed");
}

// Reads the player's record through the sqlite3 command line tool. Its error output is joined to
// the result, so a failed query comes back as text for the assertion to print; a pipe that cannot
// be opened gives an empty string.
std::string StoredRecord(const fs::path& data)
{
    std::string out;
    FILE* p = popen(("sqlite3 '" + (data / "prefs.db").string() +
                     "' \"select value from prefs where key='GameDatas'\" 2>&1")
                        .c_str(),
                    "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    // The buffer has no terminating zero and the last block is usually short, so exactly n bytes
    // are appended. A count of 0, at the end of the output or on an error, stops the loop.
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    pclose(p);
    return out;
}

class ReplayRun : public ::testing::Test
{
  protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("zefa-replay-" + std::to_string(::getpid()));
    // Clears what a killed process with the same id may have left. The folder is not created here:
    // a test that writes into it directly must create it first.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    /// A copy of the shipped content to edit.
    fs::path CopyOfContent()
    {
        // Call this once per test: fs::copy throws when a file it would write already exists.
        const fs::path content = dir / "content";
        fs::create_directories(dir);
        fs::copy(ZEFA_CONTENT_DIR, content, fs::copy_options::recursive);
        return content;
    }
    /// A copy of the shipped content with `levelOrder` replaced.
    fs::path ContentWithOrder(const std::string& order)
    {
        // `order` is the whole JSON array with its brackets, such as "[3, 1, 2]".
        const fs::path content = CopyOfContent();
        const fs::path config = content / "assets" / "GameConfig.json";
        std::ifstream in(config);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string key = "\"levelOrder\": [";
        const auto at = text.find(key);
        // The array ends at the first ']' after the key, which holds as long as it has no nested
        // array. When the key is missing, `end` becomes npos too, so one test below covers both
        // failures.
        const auto end = at == std::string::npos ? at : text.find(']', at);
        // ADD_FAILURE is used because ASSERT_* returns nothing and cannot stand in a function that
        // returns a path.
        if (end == std::string::npos)
            ADD_FAILURE() << "the shipped configuration has no level order";
        else
            text.replace(at, end + 1 - at, "\"levelOrder\": " + order);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the executable is started.
        std::ofstream(config) << text;
        return content;
    }
};
} // namespace

TEST_F(ReplayRun, EveryShippedLevelReplayAloneWinsOrLosesItsOwnLevel)
{
    const std::vector<LevelReplay> replays = ShippedLevelReplays();
    // Every level ships with a replay that wins it and one that loses it.
    std::set<std::string> shipped;
    for (const LevelReplay& r : replays)
        shipped.insert(r.file);
    // This direction, from levels to replays, catches a new level that was added without its
    // replays; the loop below can only play what exists.
    for (const auto& entry : fs::directory_iterator(fs::path(ZEFA_CONTENT_DIR) / "templates" / "Levels"))
    {
        const std::string file = entry.path().filename().string();
        const std::string n = LevelNumber(file, ".json");
        if (n.empty()) continue;
        for (const char* end : {"-win.replay", "-lose.replay"})
            EXPECT_TRUE(shipped.contains("Lv" + n + end)) << "Levels/" << file << " has no Lv" << n << end;
    }
    // With no replays found, the loop below would pass without running anything.
    ASSERT_FALSE(replays.empty());

    for (const LevelReplay& r : replays)
    {
        SCOPED_TRACE(r.file);
        const fs::path data = dir / r.file; // a fresh data folder for each
        const auto run =
            RunZefa("--headless --replay " + (kShipped / r.file).string() + " --data-dir " + data.string());
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.out.find(Outcome(r) + " "), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("another version"), std::string::npos)
            << "the replay's content hashes are stale: after checking it still plays its level, run\n"
               "  zefa rehash-replay content/replays/*.replay\n"
            << run.out;
        // Without state lines a run could drift and still end in the expected outcome unnoticed.
        // The newline in front ties the match to the start of a line.
        std::ifstream in(kShipped / r.file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("\nstate 60 "), std::string::npos) << "no state hashes to check the run against";
    }
}

TEST_F(ReplayRun, APlaybackThatDriftsFromItsRecordingNamesTheFirstFrameItShows)
{
    // The same outcome from a swipe that ends 8 pixels further right: only the state hashes see it.
    std::ifstream in(kShipped / "Lv1-win.replay");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const std::string from : {"13 touch-move 0 562 600", "14 touch-up 0 562 600"})
    {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << "Lv1-win.replay changed its swipe; update this test";
        // The last 7 characters are "562 600", so the 3 replaced are the x coordinate: 562 becomes
        // 570. The length and the line count stay the same.
        text.replace(at + from.size() - 7, 3, "570");
    }
    fs::create_directories(dir);
    const fs::path replay = dir / "Lv1-win.replay";
    std::ofstream(replay) << text;
    const std::string play =
        "--headless --replay " + replay.string() + " --data-dir " + (dir / "data").string();
    const auto run = RunZefa(play);
    // Code 3 is for a playback that drifted; a replay that is refused gives 2. The level is still
    // played to its end, as the next check shows.
    EXPECT_EQ(run.code, 3) << run.out;
    EXPECT_NE(run.out.find("level 1 Levels/Lv1 succeeded "), std::string::npos) << run.out;
    // The line number follows the layout of Lv1-win.replay: adding or removing a line above its
    // first state moves it.
    EXPECT_NE(run.out.find(": line 13: the game diverged from the recording at frame 60 (state "),
              std::string::npos)
        << run.out;

    // Once the change is meant, the states follow it and the replay passes again.
    const auto restate = RunZefa("rehash-states " + replay.string());
    // The command plays the replay and rewrites the file in place, so the same `play` command then
    // succeeds.
    EXPECT_EQ(restate.code, 0) << restate.out;
    EXPECT_NE(restate.out.find("level 1 Levels/Lv1 succeeded "), std::string::npos) << restate.out;
    const auto again = RunZefa(play);
    EXPECT_EQ(again.code, 0) << again.out;
}

TEST_F(ReplayRun, ALevelReplayPlaysItsLevelWhateverTheOrderAndLeavesTheStoredRecordAlone)
{
    // Level 2 is the last of this order and level 1 the second: neither is where a new player starts.
    // A first run from the splash stores a record for a level replay to leave alone.
    const fs::path content = ContentWithOrder("[3, 1, 2]");
    const fs::path data = dir / "data";
    const std::string common = " --content " + content.string() + " --data-dir " + data.string();
    ASSERT_EQ(RunZefa("--headless --frames 300" + common).code, 0);
    const std::string stored = StoredRecord(data);
    // This also proves that the query worked. Otherwise two identical error texts would pass the
    // comparison at the end.
    ASSERT_NE(stored.find("\"levelInd\":1,"), std::string::npos) << stored;
    // Reads the file afresh on each call; a missing file gives an empty string, which the
    // assertion below rules out.
    const auto reminders = [&]
    {
        std::ifstream in(data / "notifications.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string scheduled = reminders();
    ASSERT_FALSE(scheduled.empty()) << "a first run schedules the daily reminders";

    for (const LevelReplay& r : {LevelReplay{"Lv2-win.replay", "Levels/Lv2", true},
                                 LevelReplay{"Lv1-lose.replay", "Levels/Lv1", false}})
    {
        SCOPED_TRACE(r.file);
        // At another index the record's counter differs from the recording's, which the state hashes
        // rightly report; this run is about which level plays, so it goes without them.
        std::ifstream in(kShipped / r.file);
        // getline drops the line ends, so they are put back; the other lines keep their content
        // and order.
        std::string text, line;
        while (std::getline(in, line))
            if (!line.starts_with("state ")) text += line + "\n";
        const fs::path replay = dir / r.file;
        std::ofstream(replay) << text;
        const auto run = RunZefa("--headless --replay " + replay.string() + common);
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.out.find(Outcome(r) + " "), std::string::npos) << run.out;
    }
    // Both replays ran on the same data folder as the first run, so a change made by either would
    // show here.
    EXPECT_EQ(StoredRecord(data), stored) << "a level replay plays on a record of its own";
    EXPECT_EQ(reminders(), scheduled) << "and keeps its reminders with that record";
}

TEST_F(ReplayRun, RehashReplayFollowsAnEditedLevel)
{
    // This must come first, since it also creates `dir` for the replay's copy.
    const fs::path content = CopyOfContent();
    // An added newline changes the file's bytes but not its JSON, so the level plays as before and
    // just its hash goes stale.
    std::ofstream(content / "templates" / "Levels" / "Lv2.json", std::ios::app) << "\n";
    const fs::path replay = dir / "Lv2-win.replay";
    fs::copy_file(kShipped / "Lv2-win.replay", replay);
    const std::string play = "--headless --replay " + replay.string() + " --content " + content.string() +
                             " --data-dir " + (dir / "data").string();
    // Seeing the warning before the rehash gives its absence afterwards a meaning.
    EXPECT_NE(RunZefa(play).out.find("another version of templates/Levels/Lv2"), std::string::npos);

    const auto rehash = RunZefa("rehash-replay --content " + content.string() + " " + replay.string());
    EXPECT_EQ(rehash.code, 0) << rehash.out;
    const auto again = RunZefa(play);
    EXPECT_EQ(again.out.find("another version"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("level 1 Levels/Lv2 succeeded "), std::string::npos) << again.out;
}

TEST_F(ReplayRun, MalformedReplayIsRefusedWithItsLine)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Lines count from 1 with the header included. The first case gives a touch one coordinate
    // instead of two; the second names a level the content does not have.
    for (const Case& c :
         {Case{"zefa-replay 1\nseed 1\n12 touch-down 0 540\n", "line 3: wrong number"},
          Case{"zefa-replay 1\nseed 1\nlevel Levels/Lv99\n", "line 3: unknown level \"Levels/Lv99\""}})
    {
        SCOPED_TRACE(c.text);
        const fs::path bad = dir / "bad.replay";
        fs::create_directories(dir);
        std::ofstream(bad) << c.text;
        const auto r =
            RunZefa("--headless --replay " + bad.string() + " --data-dir " + (dir / "data").string());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
}

TEST_F(ReplayRun, HostileReplaysAreRefusedOrWarnedAboutWithTheirLine)
{
    // Replays that once ran for ever, blocked in open, or checked nothing without a word.
    struct Case
    {
        const char* name;
        const char* text; // null: the replay path is a FIFO
        // 2 when the replay is refused, 0 when it plays with a warning.
        int code;
        const char* expected;
    };
    const Case cases[] = {
        {"end past ten hours", "zefa-replay 1\nend 1000000000\n", 2, "line 2: frame 1000000000 is past"},
        {"event at the last int64", "zefa-replay 1\n9223372036854775807 pause\n", 2, "line 2: frame"},
        {"a FIFO", nullptr, 2, "not a regular file"},
        {"unknown scene", "zefa-replay 1\nseed 1\nscene Nowhere\n", 2, "line 3: unknown scene \"Nowhere\""},
        {"scene out of the content", "zefa-replay 1\nscene ../scenes/Level\n", 2, "line 2: unknown scene"},
        {"content path with ..", "zefa-replay 1\ncontent templates ../x 0\nend 2\n", 0,
         "replay line 2: content templates/../x is not a path inside the content folder"},
        {"absolute content path", "zefa-replay 1\ncontent scenes /etc/passwd 0\nend 2\n", 0,
         "replay line 2: content scenes//etc/passwd is not a path inside the content folder"},
        {"content naming no file",
         "zefa-replay 1\n# a file since removed\ncontent templates Levels/Lv99 0\nend 2\n", 0,
         "replay line 3: content templates/Levels/Lv99 names no file of the content"},
    };
    fs::create_directories(dir);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "hostile.replay";
        // The path is shared by the cases. A FIFO left by one would block the next write to it,
        // and mkfifo fails on a path that exists.
        fs::remove(file);
        // Nothing ever writes to the FIFO, so the executable has to notice the file type without
        // waiting for data.
        if (c.text)
            std::ofstream(file) << c.text;
        else
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        const auto r =
            RunZefa("--headless --replay " + file.string() + " --data-dir " + (dir / "data").string());
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
}
