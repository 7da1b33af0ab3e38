// End to end: the real executable boots the splash, hands over to "Level" and saves on quit.
#include "support/RunZefa.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using testing_support::RunZefa;

struct Result
{
    std::string out;
};

// Runs one statement through the sqlite3 command line tool and returns its output without trailing
// newlines, so a single value can be compared directly. The query sits inside double quotes in the
// shell, so a double quote within it needs a backslash, while single quotes pass as they are.
// Error text is not captured: a failing query gives an empty string.
std::string Sql(const fs::path& db, const std::string& query)
{
    Result r;
    const std::string cmd = "sqlite3 '" + db.string() + "' \"" + query + "\"";
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // Waits for sqlite3 to exit, so an update is finished before the next run opens the database.
    pclose(p);
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
}

class HeadlessRun : public ::testing::Test
{
protected:
    // The process id keeps test processes running at the same time apart. Tests within one process
    // share the path, which is why it is removed both before and after each.
    fs::path dir = fs::temp_directory_path() / ("zefa-e2e-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};
} // namespace

TEST_F(HeadlessRun, TwoRunsKeepDownloadDateAndReloadTheRecord)
{
    const fs::path data = dir / "data";
    const fs::path log = dir / "run1.log";
    auto first = RunZefa("--headless --frames 600 --data-dir " + data.string() + " --log " + log.string());
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("scene Level"), std::string::npos) << first.out;
    const fs::path db = data / "prefs.db";
    const std::string date = Sql(db, "select value from prefs where key='DownloadDate'");
    EXPECT_EQ(date.size(), 8u);
    const std::string record = Sql(db, "select value from prefs where key='GameDatas'");
    // rfind with position 0 is a prefix test: the record must begin with the first-start counts,
    // whatever fields follow.
    EXPECT_EQ(record.rfind("{\"coinCount\":100,\"gemCount\":10,", 0), 0u) << record;
    std::ifstream logText(log);
    const std::string logged((std::istreambuf_iterator<char>(logText)), {});
    EXPECT_NE(logged.find("ZefaPerfTest - 01-"), std::string::npos);

    struct stat st{};
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: only the owner may enter the
    // folder or read and write the files in it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (const auto& f : fs::directory_iterator(data))
    {
        ASSERT_EQ(stat(f.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f.path();
    }

    // The second run loads the saved record: its play clock continues from the first run's.
    Sql(db, "update prefs set value=replace(value, '\\\"coinCount\\\":100', '\\\"coinCount\\\":4321') where key='GameDatas'");
    // The stored count was just changed from 100 to 4321, a number a fresh start would not give,
    // so seeing it in the output proves that the record was loaded. Had the replacement matched
    // nothing, the count would still be 100 and the check would fail.
    auto second = RunZefa("--headless --frames 600 --data-dir " + data.string());
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_NE(second.out.find("coins 4321"), std::string::npos) << second.out;
    EXPECT_EQ(Sql(db, "select value from prefs where key='DownloadDate'"), date);
    // Read again after the second run has quit, to show that its own save kept the loaded count.
    const std::string again = Sql(db, "select value from prefs where key='GameDatas'");
    EXPECT_NE(again.find("\"coinCount\":4321"), std::string::npos) << again;
}

TEST_F(HeadlessRun, HelpAndBadFlags)
{
    auto help = RunZefa("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--log", "check-content"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    auto bad = RunZefa("--frames lots");
    // A bad command line exits with 2, which keeps it apart from the 1 that check-content returns
    // for faulty content.
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("--frames"), std::string::npos);
    EXPECT_EQ(RunZefa("--bogus").code, 2);
}

TEST_F(HeadlessRun, CheckContentPassesShippedContentAndNamesFaults)
{
    auto ok = RunZefa("check-content");
    EXPECT_EQ(ok.code, 0) << ok.out;
    fs::create_directories(dir / "content" / "templates");
    std::ofstream(dir / "content" / "templates" / "Bad.json") << "{\"root\": {\"name\": \"X\",\n \"components\": [{\"type\": \"Nope\"}]}}";
    std::ofstream(dir / "content" / "templates" / "Cut.json") << "{\"root\": {\"name\": ";
    auto bad = RunZefa("check-content --content " + (dir / "content").string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("templates/Bad.json:2: unknown component type \"Nope\""), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("templates/Cut.json:1"), std::string::npos) << bad.out;
}

TEST_F(HeadlessRun, CheckContentNamesALevelWithoutItsCameraRig)
{
    // A copy of the shipped content whose level 2 lost its camera rig (and the reference into it), as
    // levels 2 and 3 once shipped, and whose level order names a level that does not exist.
    const fs::path content = dir / "content";
    // fs::copy creates the target folder itself but not its parents, so dir has to exist first.
    fs::create_directories(dir);
    fs::copy(ZEFA_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path lv2 = content / "templates" / "Levels" / "Lv2.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(lv2));
    auto& children = level["root"]["children"];
    const auto before = children.size();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const nlohmann::json& c) { return c["name"] == "CameraRig"; }),
                   children.end());
    // Exactly one child must have gone; otherwise the faults expected below would not come from
    // the missing rig.
    ASSERT_EQ(children.size(), before - 1);
    // The reference has to go with the rig, so that the file itself still loads and only the level
    // contract is broken.
    level["root"]["components"][0]["fields"].erase("gameCam");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(lv2) << level.dump(1);
    const fs::path configFile = content / "assets" / "GameConfig.json";
    nlohmann::json config = nlohmann::json::parse(std::ifstream(configFile));
    config["fields"]["levelOrder"].push_back(99);
    std::ofstream(configFile) << config.dump(1);

    auto run = RunZefa("check-content --content " + content.string());
    EXPECT_EQ(run.code, 1) << run.out;
    // Every file still loads: only the level contract fails.
    EXPECT_NE(run.out.find(" files, 0 with faults"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("templates/Levels/Lv2.json: lacks CameraFollow: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("templates/Levels/Lv2.json: lacks CamShake: "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Lv1.json"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Lv3.json"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("assets/GameConfig.json: levelOrder lists level 99, but there is no "
                           "templates/Levels/Lv99.json"),
              std::string::npos)
        << run.out;
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(content / "templates" / "Levels"))
        levels += entry.path().extension() == ".json" ? 1 : 0;
    // The three faults are the missing CameraFollow, the missing CamShake and the unknown level
    // 99. Level 99 has no file, so it adds a fault but not a level; counting the files keeps the
    // test valid when levels are added.
    EXPECT_NE(run.out.find("level contract: " + std::to_string(levels) + " levels, 3 faults"),
              std::string::npos)
        << run.out;
}
