// End to end in the window under Xvfb: in the menu the sound and haptic buttons switch the stored flags,
// the back key opens the exit panel (the window's picture shows it), CANCEL returns to the menu, whose
// PLAY then starts the level.
#include "engine/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/GameWorld.h"
#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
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

/// The window under a virtual display with silent sound; leaks are not checked in this process (the X11
/// libraries leave blocks the leak checker cannot attribute), memory errors are.
Result ZefaWindow(const std::string& args)
{
    Result r;
    const std::string cmd =
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_AUDIODRIVER=dummy "
        "timeout 120 xvfb-run -a " +
        std::string(ZEFA_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct Box
{
    engine::Rect rect;
    std::array<int, 3> colour; // the Image's colour, 0..255
};

/// Where the menu lays out a control on the 1080 x 1920 reference screen (origin bottom-left), hidden
/// ones too, and its colour, read from the shipped content.
std::optional<Box> BoxOf(engine::GameObject* root, const std::string& path)
{
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    engine::GameObject* go = t ? t->gameObject() : nullptr;
    auto* rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!rect || !image) return std::nullopt;
    const engine::Color c = image->color;
    return Box{rect->ScreenRect(),
               {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                static_cast<int>(c.b * 255.0f + 0.5f)}};
}

/// The pixel a little below the top edge of a control, clear of its label, on the 540 x 960 picture.
std::array<int, 3> PixelAtTopOf(SDL_Surface* rgba, const engine::Rect& r)
{
    const int x = static_cast<int>((r.min.x + r.max.x) / 4);
    const int y = static_cast<int>((1920.0f - r.max.y) / 2) + 6;
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

void Tap(std::ostringstream& replay, int frame, const Box& b)
{
    const glm::vec2 c = b.rect.center();
    replay << frame << " touch-down 0 " << c.x << " " << c.y << "\n"
           << frame + 2 << " touch-up 0 " << c.x << " " << c.y << "\n";
}
} // namespace

TEST(WindowSettings, MenuButtonsSwitchTheStoredFlagsAndTheExitPanelCancelsBackToTheMenu)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    const fs::path dir = fs::temp_directory_path() / ("zefa-window-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    testing_support::GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Menu"));
    g.Frames(1);
    engine::GameObject* menu = g.world->Find("Menu");
    const auto sound = BoxOf(menu, "Settings/Sound");
    const auto haptic = BoxOf(menu, "Settings/Haptics");
    const auto exit = BoxOf(menu, "ExitPanel/Box/ExitButton");
    const auto cancel = BoxOf(menu, "ExitPanel/Box/CancelButton");
    const auto play = BoxOf(menu, "PlayButton");
    ASSERT_TRUE(sound && haptic && exit && cancel && play) << "the menu's controls moved";

    // Sound and haptics switched off, the back key, the picture of the panel, CANCEL, PLAY.
    std::ostringstream replay;
    replay << "zefa-replay 1\nseed 1\nframe-time 0.016666668\nscene Menu\n";
    Tap(replay, 70, *sound);
    Tap(replay, 90, *haptic);
    replay << "110 key-down Escape\n111 key-up Escape\n";
    Tap(replay, 140, *cancel);
    Tap(replay, 170, *play);
    replay << "end 240\n";
    const fs::path file = dir / "settings.replay";
    std::ofstream(file) << replay.str();
    const fs::path shot = dir / "exit-panel.png";

    const Result r = ZefaWindow("--replay " + file.string() + " --screenshot " + shot.string() + " --at 125" +
                                " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;

    // Frame 125: the exit panel over the menu, its EXIT and CANCEL in their own colours.
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError() << "\n" << r.out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_EQ(rgba->w, 540);
    for (const auto& [name, box] : {std::pair{"EXIT", *exit}, std::pair{"CANCEL", *cancel}})
    {
        const std::array<int, 3> seen = PixelAtTopOf(rgba, box.rect);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(seen[k], box.colour[k], 12) << name << " channel " << k;
    }
    SDL_FreeSurface(rgba);

    // CANCEL left the menu answering: its PLAY started level 1.
    EXPECT_NE(r.out.find("level 1 Levels/Lv1 unfinished"), std::string::npos) << r.out;
    // The flags the buttons switched are in the record the window saved on its way out.
    auto prefs = engine::SqlitePreferenceStore::Open(dir / "data", {});
    ASSERT_TRUE(prefs);
    const auto stored = nlohmann::json::parse(prefs->GetString("GameDatas"), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << prefs->GetString("GameDatas");
    EXPECT_EQ(stored.value("soundOn", true), false);
    EXPECT_EQ(stored.value("haptic", true), false);
    EXPECT_EQ(stored.value("music", false), true) << "only the two pressed switches changed";
    prefs.reset();
    fs::remove_all(dir);
}
