// End to end: the executable plays the shipped replays of level 1 to their outcomes.
#include "support/RunZefa.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using testing_support::RunZefa;

std::string Replay(const char* name) { return (fs::path(ZEFA_CONTENT_DIR) / "replays" / name).string(); }
} // namespace

TEST(ReplayRun, ShippedReplaysWinAndLoseLevelOne)
{
    const fs::path data = fs::temp_directory_path() / ("zefa-replay-" + std::to_string(::getpid()));
    struct Case
    {
        const char* replay;
        const char* line;
    };
    for (const Case& c : {Case{"Lv1-win.replay", "level 1 Levels/Lv1 succeeded"}, Case{"Lv1-lose.replay", "level 1 Levels/Lv1 failed"}})
    {
        SCOPED_TRACE(c.replay);
        fs::remove_all(data);
        const auto r = RunZefa("--headless --replay " + Replay(c.replay) + " --data-dir " + data.string());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    }
    fs::remove_all(data);
}

TEST(ReplayRun, MalformedReplayIsRefusedWithItsLine)
{
    const fs::path bad = fs::temp_directory_path() / ("zefa-bad-" + std::to_string(::getpid()) + ".replay");
    std::ofstream(bad) << "zefa-replay 1\nseed 1\n12 touch-down 0 540\n";
    const auto r = RunZefa("--headless --replay " + bad.string() + " --data-dir " + (bad.string() + ".d"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("line 3"), std::string::npos) << r.out;
    fs::remove(bad);
    fs::remove_all(bad.string() + ".d");
}
