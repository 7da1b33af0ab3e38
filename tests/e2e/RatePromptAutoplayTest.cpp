// End to end: with a level order long enough for the rating prompt (every third completion past level
// 3), the real executable's autoplay meets the prompt over the success panel, answers LATER, and still
// presses the panel's button; the answer reaches the analytics lines.
#include "support/RunZefa.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(RatePromptAutoplay, TheThirdCompletionPastLevelThreeAsksAndTheAutoplayAnswersLater)
{
    const fs::path dir = fs::temp_directory_path() / ("zefa-rate-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(ZEFA_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    // A fourth level in the order (level 1 again): completing level 3 moves the counter past 3.
    const fs::path config = dir / "content" / "assets" / "GameConfig.json";
    std::stringstream text;
    text << std::ifstream(config).rdbuf();
    std::string json = text.str();
    const auto at = json.find("\"levelOrder\": [");
    const auto end = at == std::string::npos ? at : json.find(']', at);
    ASSERT_NE(end, std::string::npos) << "the shipped configuration has no level order";
    json.replace(at, end + 1 - at, "\"levelOrder\": [1, 2, 3, 1]");
    std::ofstream(config) << json;

    const auto r = testing_support::RunZefa("--headless --autoplay --content " + (dir / "content").string() +
                                            " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;
    // The prompt came with the third completion (level 3), over its success panel, and did not stop the run.
    EXPECT_NE(r.out.find("Levels/Lv3 label \"LEVEL 3\" succeeded panel 1.50 s pressed NextButton"),
              std::string::npos)
        << r.out;
    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::string line;
    int shown = 0, later = 0;
    while (std::getline(analytics, line))
    {
        shown += line.find("\"RateUsShown\"") != std::string::npos;
        later += line.find("\"RateUsAnswer\"") != std::string::npos &&
                 line.find("\"answer\":\"later\"") != std::string::npos;
    }
    EXPECT_GE(shown, 1);
    EXPECT_EQ(later, shown) << "every prompt was answered";
    fs::remove_all(dir);
}
