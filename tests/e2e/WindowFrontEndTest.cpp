// End to end through the real executable: headless screenshots, the window under Xvfb playing a replay
// that pauses and mutes the music, and a window recording that plays back headless to the same outcome.
#include "engine/PreferenceStore.h"
#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct Result
{
    int code = -1;
    std::string out;
};

Result Run(const std::string& cmd)
{
    Result r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Result Zefa(const std::string& args)
{
    return Run(std::string(ZEFA_BINARY) + " " + args);
}

/// The window under a virtual display, with the sound on SDL's silent driver. The display stack (D-Bus,
/// X and GL driver modules that SDL loads and unloads) keeps allocations until exit, which a sanitizer
/// build would report as leaks of this process; leaks of our own code are checked by the in-process and
/// headless tests, so leak detection is off for the window process alone.
Result ZefaWindow(const std::string& args)
{
    return Run("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a " +
               std::string(ZEFA_BINARY) + " " + args);
}

bool HaveXvfb()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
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

TEST_F(WindowE2E, TheWindowPlaysAReplayThatPausesAndMutesTheMusicAndTheQuitSavesIt)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    // A small scene with a pause button and a music slider bound to the player record, beside the content.
    const fs::path content = dir / "content";
    fs::create_directories(dir);
    fs::copy(ZEFA_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path data = fs::path(__FILE__).parent_path() / "data" / "window";
    fs::copy_file(data / "WindowSettings.json", content / "scenes" / "WindowSettings.json");
    Result r = ZefaWindow("--content " + content.string() + " --replay " +
                          (data / "pause-and-mute.replay").string() + Data("rec"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("frames 40 "), std::string::npos) << "the quit event closes the window: " << r.out;

    std::string error;
    auto prefs = engine::SqlitePreferenceStore::Open((dir / "rec").string(), nullptr, &error);
    ASSERT_TRUE(prefs) << error;
    const auto record = nlohmann::json::parse(prefs->GetString("GameDatas"), nullptr, false);
    ASSERT_TRUE(record.is_object()) << prefs->GetString("GameDatas");
    EXPECT_EQ(record.value("music", true), false);
    EXPECT_EQ(record.value("musicVolume", 1.0f), 0.0f);
    EXPECT_EQ(record.value("soundOn", false), true) << "the sound effects were not touched";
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
        fs::remove_all(dir / "w");
        fs::remove_all(dir / "h1");
        fs::remove_all(dir / "h2");
    }
}
} // namespace
