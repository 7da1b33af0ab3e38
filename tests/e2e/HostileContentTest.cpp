// End to end: `zefa check-content` on copies of the shipped content, each damaged the way a tree once
// passed the check (or aborted it) although the game could not play it.
#include "support/RunZefa.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunZefa;

namespace
{
class HostileContent : public ::testing::Test
{
  protected:
    fs::path dir = fs::temp_directory_path() / ("zefa-hostile-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

// A missing or malformed file makes the parser throw, so a case cannot carry on with empty data.
json Read(const fs::path& file)
{
    return json::parse(std::ifstream(file));
}

void Write(const fs::path& file, const json& j)
{
    std::ofstream(file) << j.dump(1);
}

/// Edits one JSON file of the tree in place.
void Edit(const fs::path& file, const std::function<void(json&)>& change)
{
    // The change works on the parsed copy, and the file is rewritten only once it returns.
    // Indexing a key that does not exist adds it instead of throwing, so a misspelt key in a case
    // shows up as a missing message, not as an error here.
    json j = Read(file);
    change(j);
    Write(file, j);
}

/// The first "any state" transition of the player's animator controller (it has conditions).
json& FirstAnyState(json& controller)
{
    // The reference points into the caller's document, so edits through it land there; it must not
    // outlive that document.
    return controller["fields"]["layers"][0]["anyState"][0];
}

/// A template whose root has `n` children, each an instance of `child` (or a plain object).
json FanOut(int n, const std::string& child)
{
    // The explicit empty array keeps "children" an array even when n is 0.
    json root = {{"name", "Fan"}, {"children", json::array()}};
    for (int i = 0; i < n; ++i)
    {
        json c = {{"name", "C" + std::to_string(i)}};
        if (!child.empty()) c["template"] = child;
        root["children"].push_back(c);
    }
    return {{"root", root}};
}
} // namespace

TEST_F(HostileContent, CheckContentRefusesWhatTheGameCannotPlay)
{
    // damage changes a fresh copy of the content, given its root folder; expected is a piece of
    // text that must appear somewhere in the program's output.
    struct Case
    {
        const char* name;
        std::function<void(const fs::path& content)> damage;
        const char* expected;
    };
    const Case cases[] = {
        {"a symlink loop",
         [](const fs::path& c) { fs::create_symlink("Loop.json", c / "templates" / "Loop.json"); },
         "templates/Loop.json: is a link"},
        {"levelOrder names a level without a template",
         [](const fs::path& c)
         { Edit(c / "assets" / "GameConfig.json", [](json& j) { j["fields"]["levelOrder"].push_back(4); }); },
         "levelOrder lists level 4, but there is no templates/Levels/Lv4.json"},
        {"a missing scene", [](const fs::path& c) { fs::remove(c / "scenes" / "Menu.json"); },
         "scenes/Menu.json: is missing: the level-end menu button loads it"},
        {"firstScene names no scene",
         [](const fs::path& c) { Edit(c / "project.json", [](json& j) { j["firstScene"] = "Nowhere"; }); },
         "scenes/Nowhere.json: is missing: project.json names it as the first scene"},
        {"firstScene leaves the content",
         [](const fs::path& c) { Edit(c / "project.json", [](json& j) { j["firstScene"] = "../x"; }); },
         "project.json:2: \"firstScene\" must name a scene"},
        {"firstScene is an absolute path",
         [](const fs::path& c)
         { Edit(c / "project.json", [](json& j) { j["firstScene"] = "/etc/passwd"; }); },
         "project.json:2: \"firstScene\" must name a scene"},
        {"firstScene is a number",
         [](const fs::path& c) { Edit(c / "project.json", [](json& j) { j["firstScene"] = 7; }); },
         "project.json:2: \"firstScene\" must name a scene"},
        {"a level that is a dangling symlink",
         [](const fs::path& c)
         {
             // The old file has to go first, since a link cannot be created over an existing path.
             // The relative target is looked up beside the link, where no Gone.json exists.
             fs::remove(c / "templates" / "Levels" / "Lv1.json");
             fs::create_symlink("Gone.json", c / "templates" / "Levels" / "Lv1.json");
         },
         "templates/Levels/Lv1.json: is a link"},
        {"a level that is a FIFO",
         [](const fs::path& c)
         {
             fs::remove(c / "templates" / "Levels" / "Lv2.json");
             // Opening a FIFO for reading blocks until a writer appears, so the check has to look
             // at the file type before it opens the file, or this case would hang.
             mkfifo((c / "templates" / "Levels" / "Lv2.json").c_str(), 0600);
         },
         "templates/Levels/Lv2.json: is not a regular file"},
        {"a template that is a folder",
         [](const fs::path& c) { fs::create_directories(c / "templates" / "Folder.json"); },
         "templates/Folder.json: is not a regular file"},
        {"a symlinked folder leading out of the root",
         [](const fs::path& c)
         {
             // The folder lies beside the content root but still inside the test's own folder, so
             // it is cleared along with the rest.
             fs::create_directories(c.parent_path() / "outside");
             // The template behind the link is an ordinary one, which leaves the link as the
             // intended fault.
             Write(c.parent_path() / "outside" / "Stray.json", FanOut(1, ""));
             fs::create_symlink(c.parent_path() / "outside", c / "templates" / "Out");
         },
         "templates/Out: is a link"},
        {"an animator condition naming an unknown parameter",
         [](const fs::path& c)
         {
             Edit(c / "assets" / "Animations" / "Player.json",
                  [](json& j) { FirstAnyState(j)["conditions"][0]["parameter"] = "Nope"; });
         },
         "a condition names \"Nope\", which is not a parameter of the controller"},
        {"a second persistent root in a scene",
         [](const fs::path& c)
         {
             Edit(c / "scenes" / "Splash.json",
                  [](json& j)
                  {
                      // This scene needs two instances for the fault, as the message speaks of a
                      // second root; in the Level scene below a single one is enough.
                      j["objects"].push_back({{"name", "RootA"}, {"template", "ZefaPrefab"}});
                      j["objects"].push_back({{"name", "RootB"}, {"template", "ZefaPrefab"}});
                  });
         },
         "scenes/Splash.json: holds a second persistent root (ZefaPrefab, 2 in all)"},
        {"a persistent root in a scene loaded for every level",
         [](const fs::path& c)
         {
             Edit(c / "scenes" / "Level.json",
                  [](json& j) {
                      j["objects"].push_back({{"name", "Root"}, {"template", "ZefaPrefab"}});
                  });
         },
         "scenes/Level.json: holds a persistent root (ZefaPrefab)"},
        {"a template fan-out of a million objects",
         [](const fs::path& c)
         {
             // Each file lists only 100 children, but they multiply. Fan1 makes 1 + 100 + 10000 =
             // 10101 objects, still under the limit of 20000; Fan0 makes over a million, so the
             // fault is reported there.
             Write(c / "templates" / "Fan2.json", FanOut(100, ""));
             Write(c / "templates" / "Fan1.json", FanOut(100, "Fan2"));
             Write(c / "templates" / "Fan0.json", FanOut(100, "Fan1"));
         },
         "templates/Fan0.json:1: an instance would make more than 20000 objects"},
        {"a position of 1e39",
         [](const fs::path& c)
         {
             Edit(c / "templates" / "Levels" / "Lv1.json",
                  [](json& j) {
                      // 1e39 is valid JSON and fits a double, but it is beyond the largest float,
                      // about 3.4e38.
                      j["root"]["children"][0]["position"] = {0, 1e39, 0};
                  });
         },
         "\"position\" must be [x, y, z] of numbers within +-1000000"},
        {"a state length of -1",
         [](const fs::path& c)
         {
             Edit(c / "assets" / "Animations" / "Player.json",
                  [](json& j) { j["fields"]["layers"][0]["states"][0]["length"] = -1; });
         },
         "expected a number in [0, 3600]"},
        {"an exitTime of 2^64",
         [](const fs::path& c)
         {
             // 2^64 is one more than the largest unsigned 64-bit integer, so it is written as a
             // floating-point literal, which holds it exactly.
             Edit(c / "assets" / "Animations" / "Player.json",
                  [](json& j) { FirstAnyState(j)["exitTime"] = 18446744073709551616.0; });
         },
         "expected a number in [0, 1000]"},
        {"a button fading to a scene that does not exist",
         [](const fs::path& c)
         {
             const fs::path root = c / "templates" / "ZefaPrefab.json";
             std::ifstream in(root);
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             const std::size_t at = text.find("\"arg\": \"Level\"");
             // A failed assertion here leaves only this lambda. The test goes on with the
             // undamaged copy and then fails on the exit code and message as well.
             ASSERT_NE(at, std::string::npos);
             // 14 is the length of the text found, quotes and space included. The replacement is
             // just as long, so nothing else in the file moves.
             text.replace(at, 14, "\"arg\": \"Levle\"");
             std::ofstream(root) << text;
         },
         "operation \"BlackIn\" loads scene \"Levle\", which is not a scene file"},
        {"a negative reward",
         [](const fs::path& c)
         {
             // The upper bound in the expected message is the largest 32-bit signed integer,
             // 2147483647, printed with six significant digits.
             Edit(c / "assets" / "GameConfig.json",
                  [](json& j) { j["fields"]["dynamicConfig"]["LevelFailedCC"] = -5; });
         },
         "expected an integer in [0, 2.14748e+09]"},
        {"random levels starting past the last",
         [](const fs::path& c)
         { Edit(c / "assets" / "GameConfig.json", [](json& j) { j["fields"]["minRandomLevelStart"] = 99; }); },
         "minRandomLevelStart 99 is past the last level index "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp and TearDown run once for the whole test, not per case, so the tree is rebuilt
        // here; otherwise the damage of earlier cases would pile up.
        fs::remove_all(dir);
        const fs::path content = dir / "content";
        fs::create_directories(dir);
        fs::copy(ZEFA_CONTENT_DIR, content, fs::copy_options::recursive);
        c.damage(content);
        const auto run = RunZefa("check-content --content " + content.string());
        EXPECT_EQ(run.code, 1) << run.out;
        // The exit code alone would also accept a different fault; the text ties the refusal to
        // the damage done.
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
}
