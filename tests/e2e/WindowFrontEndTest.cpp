// End to end through the real executable: headless screenshots, the window under Xvfb playing replays
// that pause the level, mute the music and switch vibration off on the HUD, the application pause
// holding the world, and a window recording played back headless.
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/GameWorld.h"
#include "support/WindowRun.h"
#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using testing_support::HaveXvfb;
using testing_support::Shell;
using testing_support::ZefaWindow;
using Result = testing_support::ShellResult;

Result Zefa(const std::string& args)
{
    return Shell(std::string(ZEFA_BINARY) + " " + args);
}

bool HaveTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

/// The shipped persistent root, laid out by the engine on the 1080 x 1920 reference screen (origin
/// bottom-left), so the replays below aim where the game itself puts its controls.
struct ShippedHud
{
    testing_support::GameWorld g;
    engine::GameObject* root = g.world->Instantiate("ZefaPrefab");

    engine::GameObject* Find(const std::string& path) const
    {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    std::optional<engine::Rect> RectOf(const std::string& path) const
    {
        engine::GameObject* go = Find(path);
        auto* rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
        if (!rect) return std::nullopt;
        return rect->ScreenRect();
    }
    /// The colour of the object's Image, as 0..255 channels.
    std::optional<std::array<int, 3>> ColourOf(const std::string& path) const
    {
        engine::GameObject* go = Find(path);
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        if (!image) return std::nullopt;
        const engine::Color c = image->color;
        return std::array<int, 3>{static_cast<int>(c.r * 255.0f + 0.5f),
                                  static_cast<int>(c.g * 255.0f + 0.5f),
                                  static_cast<int>(c.b * 255.0f + 0.5f)};
    }
};

/// The stored player record of a data folder, read as any tool would read it; null when absent.
nlohmann::json StoredRecord(const fs::path& dataDir)
{
    const Result stored = Shell("sqlite3 " + (dataDir / "prefs.db").string() +
                                " \"select value from prefs where key='GameDatas'\"");
    if (stored.code != 0) return nullptr;
    const auto record = nlohmann::json::parse(stored.out, nullptr, false);
    return record.is_object() ? record : nullptr;
}

/// The seconds of world time a run stepped ("simulated X s" in its summary), or -1.
double Simulated(const std::string& out)
{
    const size_t at = out.find("simulated ");
    return at == std::string::npos ? -1.0 : std::strtod(out.c_str() + at + 10, nullptr);
}

/// The "level ..." lines of a run's summary.
std::string Levels(const std::string& out)
{
    std::string lines;
    size_t at = 0;
    while ((at = out.find("level ", at)) != std::string::npos)
    {
        if (at == 0 || out[at - 1] == '\n')
        {
            const size_t end = out.find('\n', at);
            lines += out.substr(at, end - at) + "\n";
        }
        at += 6;
    }
    return lines;
}

class WindowE2E : public ::testing::Test
{
  protected:
    fs::path dir = fs::temp_directory_path() / ("zefa-window-e2e-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string Data(const char* name) const { return " --data-dir " + (dir / name).string(); }
};

TEST_F(WindowE2E, HeadlessScreenshotsOfAFrameAndOfEachLevelStartAndEnd)
{
    const fs::path shot = dir / "shots" / "splash.png";
    Result r = Zefa("--headless --frames 90 --screenshot " + shot.string() + " --at 60" + Data("a"));
    ASSERT_EQ(r.code, 0) << r.out;
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 16)
        for (int x = 0; x < rgba->w; x += 16)
            colours.insert(static_cast<const uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    EXPECT_GE(colours.size(), 3u);

    const fs::path shots = dir / "levels";
    r = Zefa("--headless --replay " ZEFA_CONTENT_DIR "/replays/Lv1-lose.replay --screenshots " +
             shots.string() + Data("b"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(shots / "level-1-start.png")) << r.out;
    EXPECT_TRUE(fs::exists(shots / "level-1-end-failed.png")) << r.out;

    // Bad requests are refused with a reason, not a crash.
    for (const char* bad :
         {"--screenshot x.png", "--headless --at 0", "--headless --size 10x10", "--headless --screenshot"})
    {
        r = Zefa(bad);
        EXPECT_EQ(r.code, 2) << bad << ": " << r.out;
        EXPECT_NE(r.out.find("zefa: "), std::string::npos) << bad;
    }
}

TEST_F(WindowE2E, TheAutoplayAndThePauseReplayPictureTheOpenPanelsWithTheirButtons)
{
    // Each picture must show its panel fully open: the button that would be pressed sits in its own
    // colour where the HUD lays it out (not under the next scene's loading fade).
    const fs::path shots = dir / "shots";
    Result r = Zefa("--headless --autoplay --screenshots " + shots.string() + Data("auto"));
    ASSERT_EQ(r.code, 0) << r.out;
    r = Zefa("--headless --replay " ZEFA_CONTENT_DIR "/replays/Lv1-pause.replay --screenshot " +
             (shots / "pause-panel.png").string() + " --at 110" + Data("pause"));
    ASSERT_EQ(r.code, 0) << r.out;

    const ShippedHud hud;
    ASSERT_NE(hud.root, nullptr);
    struct Case
    {
        const char* file;
        const char* button;
    };
    for (const Case& c :
         {Case{"level-1-end-succeeded.png", "GameUI/LevelCompleted/AfterRewardedContinue/NextButton"},
          Case{"level-2-end-failed.png", "GameUI/GameOver/AfterRewardedContinue/RetryButton"},
          Case{"level-4-end-failed.png", "GameUI/GameOver/AfterRewardedContinue/ContinueButton"},
          Case{"level-6-end-succeeded.png", "GameUI/LevelCompleted/AfterRewardedContinue/NextButton"},
          Case{"pause-panel.png", "GameUI/PausePanel/ResumeButton"}})
    {
        const auto rect = hud.RectOf(c.button);
        const auto colour = hud.ColourOf(c.button);
        ASSERT_TRUE(rect && colour) << c.button;
        SDL_Surface* s = IMG_Load((shots / c.file).c_str());
        ASSERT_NE(s, nullptr) << c.file << ": " << IMG_GetError() << "\n" << r.out;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        // The button's centre, a little above its label, on the 540 x 960 picture of the 1080 x 1920 screen.
        const int x = static_cast<int>((rect->min.x + rect->max.x) / 4);
        const int y = static_cast<int>((1920.0f - rect->max.y) / 2) + 4;
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p[k], (*colour)[k], 12) << c.file << " channel " << k << " of " << c.button;
        SDL_FreeSurface(rgba);
    }
}

TEST_F(WindowE2E, TheWindowPlaysAReplayThatPausesAndMutesTheMusicAndTheQuitSavesIt)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    if (!HaveTool("sqlite3"))
        GTEST_SKIP() << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    // Aim at the HUD's own pause button and music slider as the shipped root lays them out.
    const ShippedHud hud;
    const auto pause = hud.RectOf("GameUI/PauseButton");
    const auto slider = hud.RectOf("GameUI/PausePanel/MusicSlider");
    ASSERT_TRUE(pause && slider) << "the HUD's pause button or music slider moved";
    const float px = pause->center().x, py = pause->center().y;
    const float sy = slider->center().y, mid = slider->center().x;
    const float past = slider->min.x - 40.0f; // past the slider's left end: the volume clamps to 0
    std::ostringstream replay;
    replay << "zefa-replay 1\nseed 1\nframe-time 0.016666668\nscene Level\n"
           << "30 touch-down 0 " << px << " " << py << "\n32 touch-up 0 " << px << " " << py << "\n"
           << "60 touch-down 0 " << mid << " " << sy << "\n";
    for (int i = 1; i <= 3; ++i)
        replay << 60 + 2 * i << " touch-move 0 " << mid + (past - mid) * static_cast<float>(i) / 3 << " "
               << sy << "\n";
    replay << "68 touch-up 0 " << past << " " << sy << "\n80 quit\n";
    fs::create_directories(dir);
    const fs::path file = dir / "pause-and-mute.replay";
    std::ofstream(file) << replay.str();

    Result r = ZefaWindow("--replay " + file.string() + Data("rec"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("frames 80 "), std::string::npos) << "the quit event closes the window: " << r.out;

    const nlohmann::json record = StoredRecord(dir / "rec");
    ASSERT_TRUE(record.is_object()) << r.out;
    EXPECT_EQ(record.value("music", true), false) << record.dump();
    EXPECT_EQ(record.value("musicVolume", 1.0f), 0.0f);
    EXPECT_EQ(record.value("soundOn", false), true) << "the sound effects were not touched";
    EXPECT_EQ(record.value("soundFXVolume", 0.0f), 1.0f);
}

TEST_F(WindowE2E, OneClickOnTheVibrationButtonStoresHapticOff)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    if (!HaveTool("sqlite3"))
        GTEST_SKIP() << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    const ShippedHud hud;
    const auto pause = hud.RectOf("GameUI/PauseButton");
    const auto haptic = hud.RectOf("GameUI/PausePanel/HapticButton");
    ASSERT_TRUE(pause && haptic) << "the HUD's pause button or vibration button moved";
    // A left click as the window records it: finger 0 and the primary button, in the same frames.
    auto click = [](int frame, glm::vec2 at)
    {
        std::ostringstream o;
        for (const char* kind : {"touch-down 0 ", "mouse-down 0 "})
            o << frame << " " << kind << at.x << " " << at.y << "\n";
        for (const char* kind : {"touch-up 0 ", "mouse-up 0 "})
            o << frame + 2 << " " << kind << at.x << " " << at.y << "\n";
        return o.str();
    };
    fs::create_directories(dir);
    const fs::path file = dir / "vibration-off.replay";
    std::ofstream(file) << "zefa-replay 1\nseed 1\nframe-time 0.016666668\nscene Level\n"
                        << click(30, pause->center()) << click(60, haptic->center()) << "80 quit\n";

    // The first start stores haptics on; one click turns them off, in the window and played headless.
    Result r = ZefaWindow("--replay " + file.string() + Data("window"));
    ASSERT_EQ(r.code, 0) << r.out;
    nlohmann::json record = StoredRecord(dir / "window");
    ASSERT_TRUE(record.is_object()) << r.out;
    EXPECT_EQ(record.value("haptic", true), false) << record.dump();
    r = Zefa("--headless --replay " + file.string() + Data("headless"));
    ASSERT_EQ(r.code, 0) << r.out;
    record = StoredRecord(dir / "headless");
    ASSERT_TRUE(record.is_object()) << r.out;
    EXPECT_EQ(record.value("haptic", true), false) << record.dump();
}

TEST_F(WindowE2E, WhileTheApplicationIsPausedTheWorldHoldsAndItResumesWhereItWas)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    if (!HaveTool("sqlite3"))
        GTEST_SKIP() << "the sqlite3 tool is missing (scripts/install-deps installs it)";
    // Frames 40 to 99 are spent in the background: of 130 frames the world steps 39 + 31.
    fs::create_directories(dir);
    const fs::path file = dir / "away.replay";
    std::ofstream(file) << "zefa-replay 1\nseed 1\nframe-time 0.016666668\nscene Level\n"
                        << "40 pause\n100 resume\n130 quit\n";
    constexpr double kStepped = 70 * 0.016666668;
    for (const bool window : {true, false})
    {
        SCOPED_TRACE(window ? "window" : "headless");
        const std::string data = window ? "window" : "headless";
        const Result r = window ? ZefaWindow("--replay " + file.string() + Data(data.c_str()))
                                : Zefa("--headless --replay " + file.string() + Data(data.c_str()));
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("frames 130 "), std::string::npos) << r.out;
        EXPECT_NEAR(Simulated(r.out), kStepped, 0.006) << r.out;
        // The play clocks count the scaled frame time: they stood still while away.
        const nlohmann::json record = StoredRecord(dir / data);
        ASSERT_TRUE(record.is_object()) << r.out;
        EXPECT_NEAR(record.value("sessionSeconds", 0.0), kStepped, 1e-3) << record.dump();
    }
}

TEST_F(WindowE2E, AWindowRecordingPlaysBackHeadlessToTheSameOutcome)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    // The window records every input it applies, from the person or, here, from a replay it plays.
    for (const char* name : {"Lv1-win", "Lv1-lose"})
    {
        const std::string source = std::string(ZEFA_CONTENT_DIR) + "/replays/" + name + ".replay";
        const fs::path recorded = dir / (std::string(name) + "-window.replay");
        Result window = ZefaWindow("--replay " + source + " --record " + recorded.string() + Data("w"));
        ASSERT_EQ(window.code, 0) << window.out;
        ASSERT_TRUE(fs::exists(recorded)) << window.out;
        Result original = Zefa("--headless --replay " + source + Data("h1"));
        Result playback = Zefa("--headless --replay " + recorded.string() + Data("h2"));
        ASSERT_EQ(playback.code, 0) << playback.out;
        EXPECT_FALSE(Levels(original.out).empty()) << original.out;
        EXPECT_EQ(Levels(playback.out), Levels(original.out)) << name;
        EXPECT_EQ(Levels(window.out), Levels(original.out)) << name << " in the window";
        EXPECT_EQ(playback.out.find("another version"), std::string::npos)
            << "the recording names today's content";
        // The window checks the states of what it plays and records its own, which headless reproduces.
        EXPECT_EQ(window.out.find("diverged"), std::string::npos) << window.out;
        std::ifstream in(recorded);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("\nstate 60 "), std::string::npos) << text;
        fs::remove_all(dir / "w");
        fs::remove_all(dir / "h1");
        fs::remove_all(dir / "h2");
    }
}
} // namespace

namespace
{
TEST_F(WindowE2E, TheWindowUnderXvfbDrawsTheSamePictureAsAHeadlessRun)
{
    // One renderer for both: the window's GL context from SDL and the headless one from EGL show frame 45
    // of the shipped level 1 win alike (same size, same simulated frames).
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    const std::string replay = ZEFA_CONTENT_DIR "/replays/Lv1-win.replay";
    const fs::path window = dir / "window.png", headless = dir / "headless.png";
    Result r = ZefaWindow("--replay " + replay + " --frames 50 --screenshot " + window.string() + " --at 45" +
                          Data("w"));
    ASSERT_EQ(r.code, 0) << r.out;
    r = Zefa("--headless --replay " + replay + " --frames 50 --screenshot " + headless.string() + " --at 45" +
             Data("h"));
    ASSERT_EQ(r.code, 0) << r.out;
    auto load = [](const fs::path& p)
    {
        SDL_Surface* s = IMG_Load(p.c_str());
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        return rgba;
    };
    SDL_Surface* a = load(window);
    SDL_Surface* b = load(headless);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    long differing = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
        {
            const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            differing += std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 24;
            if (x % 8 == 0 && y % 8 == 0)
                colours.insert(uint32_t(pa[0]) << 16 | uint32_t(pa[1]) << 8 | pa[2]);
        }
    const long total = static_cast<long>(a->w) * a->h;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    EXPECT_GT(colours.size(), 20u) << "a lit scene with its HUD, not a cleared window";
    EXPECT_LT(differing * 100, total) << differing << " of " << total << " pixels differ";
}
} // namespace
