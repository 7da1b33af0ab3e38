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
    const nlohmann::json levelOrder = nlohmann::json::parse(
        std::ifstream(fs::path(ZEFA_CONTENT_DIR) / "assets" / "GameConfig.json"))["fields"]["levelOrder"];
    const int order = static_cast<int>(levelOrder.size());
    ASSERT_GE(order, 3);

    // Level 2 is failed and retried, level 3 failed and continued; every other level is won at once.
    std::vector<std::string> expected = {
        "autoplay 1 Levels/Lv1 label \"LEVEL 1\" succeeded panel 1.50 s pressed NextButton",
        "autoplay 2 Levels/Lv2 label \"LEVEL 2\" failed panel 1.40 s pressed RetryButton",
        "autoplay 3 Levels/Lv2 label \"LEVEL 2\" succeeded panel 1.50 s pressed NextButton",
        "autoplay 4 Levels/Lv3 label \"LEVEL 3\" failed panel 1.40 s pressed ContinueButton",
        "autoplay 5 Levels/Lv3 label \"LEVEL 3\" succeeded panel 1.50 s pressed NextButton",
    };
    for (int n = 4; n <= order; ++n)
        expected.push_back("autoplay " + std::to_string(n + 2) + " Levels/Lv" +
                           std::to_string(levelOrder[n - 1].get<int>()) + " label \"LEVEL " +
                           std::to_string(n) + "\" succeeded panel 1.50 s pressed NextButton");
    const auto played = Lines(out, "autoplay ");
    ASSERT_EQ(played.size(), expected.size() + 1) << out;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(played[i], expected[i]);
    // After the last level of the order one random level is played; the label keeps the counter.
    EXPECT_NE(played.back().find("label \"LEVEL " + std::to_string(order) + "\" succeeded panel 1.50 s"),
              std::string::npos)
        << played.back();

    // Summary: a success totals LevelCompletedCC/GC (100, 10) and the coins picked up on the way; a
    // failure adds LevelFailedCC/GC (20, 2). Picked-up coins and gems reach the record at once.
    const auto levels = Lines(out, "level ");
    ASSERT_EQ(levels.size(), played.size()) << out;
    int pickedCoins = 0, successes = 0;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const bool failed = i == 1 || i == 3;
        int coins = 0, gems = 0;
        const auto at = levels[i].find(failed ? "failed coins " : "succeeded coins ");
        ASSERT_NE(at, std::string::npos) << levels[i];
        ASSERT_EQ(
            std::sscanf(levels[i].c_str() + levels[i].find("coins "), "coins %d gems %d", &coins, &gems), 2);
        EXPECT_EQ(gems, failed ? 12 : 10) << levels[i];
        EXPECT_GE(coins, failed ? 120 : 100) << levels[i];
        pickedCoins += coins - (failed ? 120 : 100);
        successes += failed ? 0 : 1;
    }
    EXPECT_GT(pickedCoins, 0) << "the shipped roads carry coins";

    // The summary's record, the stored record and the HUD's counters agree. No offer was taken: coins
    // are the first-start 100 plus what was picked up; each success adds 10 gems to the first-start 10,
    // and gems picked up on the way come on top.
    int recordCoins = 0, recordGems = 0;
    const auto record = Lines(out, "record level ");
    ASSERT_EQ(record.size(), 1u) << out;
    ASSERT_EQ(
        std::sscanf(record[0].c_str(), "record level %*d  coins %d  gems %d", &recordCoins, &recordGems), 2);
    EXPECT_EQ(recordCoins, 100 + pickedCoins);
    EXPECT_GE(recordGems, 10 + 10 * successes);
    const std::string counts =
        "coins " + std::to_string(recordCoins) + "  gems " + std::to_string(recordGems);
    EXPECT_EQ(record[0].rfind("record level " + std::to_string(order) + "  " + counts, 0), 0u) << record[0];
    EXPECT_NE(out.find("\nhud " + counts + "\n"), std::string::npos) << out;
    const std::string stored = Shell("sqlite3 '" + (data / "prefs.db").string() +
                                     "' \"select value from prefs where key='GameDatas'\"");
    EXPECT_EQ(stored.rfind("{\"coinCount\":" + std::to_string(recordCoins) +
                               ",\"gemCount\":" + std::to_string(recordGems) + ",",
                           0),
              0u)
        << stored;
    EXPECT_NE(stored.find("\"levelInd\":" + std::to_string(order) + ","), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"randomizeLevel\":true"), std::string::npos) << stored;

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
    std::string expectedEvents = "SWSLSWSLSW";
    for (int n = 4; n <= order; ++n)
        expectedEvents += "SW";
    EXPECT_EQ(events, expectedEvents + "SW") << "and one random level";
    fs::remove_all(data);
}

TEST(Autoplay, ALevelLimitPlansTheFirstLevelsThenTheOneAfter)
{
    const fs::path data = fs::temp_directory_path() / ("zefa-autoplay-limit-" + std::to_string(::getpid()));
    fs::remove_all(data);
    int code = -1;
    const std::string out = Shell(
        std::string(ZEFA_BINARY) + " --headless --autoplay --autoplay-levels 3 --data-dir " + data.string(),
        &code);
    fs::remove_all(data);
    ASSERT_EQ(code, 0) << out;
    const auto played = Lines(out, "autoplay ");
    ASSERT_EQ(played.size(), 6u) << out; // 1, 2 failed, 2, 3 failed, 3, then the level after
    EXPECT_NE(played.back().find("autoplay 6 Levels/Lv4 "), std::string::npos) << played.back();

    const std::string refused = Shell(std::string(ZEFA_BINARY) + " --headless --autoplay-levels 3", &code);
    EXPECT_NE(code, 0);
    EXPECT_NE(refused.find("--autoplay-levels limits an --autoplay run"), std::string::npos) << refused;
}
