// End to end: the real executable autoplays the level order from the splash; the stored record and the
// analytics lines in its data folder agree with the rewards of what was played.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string Shell(const std::string& cmd, int* code = nullptr)
{
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    const int status = pclose(p);
    if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

/// The shipped level order: level numbers by level index.
std::vector<int> ShippedLevelOrder()
{
    const auto config =
        nlohmann::json::parse(std::ifstream(fs::path(ZEFA_CONTENT_DIR) / "assets" / "GameConfig.json"));
    return config["fields"]["levelOrder"].get<std::vector<int>>();
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size())
    {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}
} // namespace

TEST(Autoplay, PlaysTheLevelOrderThroughTheEndScreens)
{
    const fs::path data = fs::temp_directory_path() / ("zefa-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(data);
    int code = -1;
    const std::string out =
        Shell(std::string(ZEFA_BINARY) + " --headless --autoplay --data-dir " + data.string(), &code);
    ASSERT_EQ(code, 0) << out;

    // Level 2 is failed and retried, level 3 failed and continued, every other level won at once.
    const std::vector<int> order = ShippedLevelOrder();
    ASSERT_GE(order.size(), 3u);
    std::vector<std::string> expected = {
        "autoplay 1 Levels/Lv1 label \"LEVEL 1\" succeeded panel 1.50 s pressed NextButton",
        "autoplay 2 Levels/Lv2 label \"LEVEL 2\" failed panel 1.40 s pressed RetryButton",
        "autoplay 3 Levels/Lv2 label \"LEVEL 2\" succeeded panel 1.50 s pressed NextButton",
        "autoplay 4 Levels/Lv3 label \"LEVEL 3\" failed panel 1.40 s pressed ContinueButton",
        "autoplay 5 Levels/Lv3 label \"LEVEL 3\" succeeded panel 1.50 s pressed NextButton",
    };
    for (size_t index = 4; index <= order.size(); ++index)
        expected.push_back("autoplay " + std::to_string(index + 2) + " Levels/Lv" +
                           std::to_string(order[index - 1]) + " label \"LEVEL " + std::to_string(index) +
                           "\" succeeded panel 1.50 s pressed NextButton");
    const size_t attempts = expected.size() + 1;
    const std::string last = std::to_string(order.size());
    const auto played = Lines(out, "autoplay ");
    ASSERT_EQ(played.size(), attempts) << out;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(played[i], expected[i]);
    // After the last level of the order one random level is played; the label keeps the counter.
    EXPECT_NE(played.back().find("label \"LEVEL " + last + "\" succeeded panel 1.50 s"), std::string::npos)
        << played.back();

    // Summary: a success totals LevelCompletedCC/GC (100, 10); a failure adds LevelFailedCC/GC (20, 2).
    const auto levels = Lines(out, "level ");
    ASSERT_EQ(levels.size(), attempts) << out;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const bool failed = i == 1 || i == 3;
        EXPECT_NE(levels[i].find(failed ? "failed coins 120 gems 12" : "succeeded coins 100 gems 10"),
                  std::string::npos)
            << levels[i];
    }

    // Each success adds 10 gems to the first-start 10; no offer was taken, so coins stay at 100.
    const std::string gems = std::to_string(10 + 10 * (attempts - 2));
    EXPECT_NE(out.find("record level " + last + "  coins 100  gems " + gems), std::string::npos) << out;
    const std::string record = Shell("sqlite3 '" + (data / "prefs.db").string() +
                                     "' \"select value from prefs where key='GameDatas'\"");
    EXPECT_EQ(record.rfind("{\"coinCount\":100,\"gemCount\":" + gems + ",", 0), 0u) << record;
    EXPECT_NE(record.find("\"levelInd\":" + last + ","), std::string::npos) << record;
    EXPECT_NE(record.find("\"randomizeLevel\":true"), std::string::npos) << record;

    std::ifstream analytics(data / "analytics.jsonl");
    std::string line, events;
    while (std::getline(analytics, line))
    {
        if (line.find("\"GameStarted\"") != std::string::npos) events += "S";
        if (line.find("\"GameFinished\"") != std::string::npos)
            events += line.find("\"score\":100,\"success\":true") != std::string::npos   ? "W"
                      : line.find("\"score\":50,\"success\":false") != std::string::npos ? "L"
                                                                                         : "?";
    }
    std::string wins;
    for (size_t i = 6; i < attempts; ++i) // one win for each level after the third
        wins += "SW";
    EXPECT_EQ(events, "SWSLSWSLSW" + wins + "SW");
    fs::remove_all(data);
}
