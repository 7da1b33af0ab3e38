// End to end in the window under Xvfb: in the menu the sound and haptic buttons switch the stored flags,
// the back key opens the exit panel (the window's picture shows it), CANCEL returns to the menu, whose
// PLAY then starts the level.
#include "engine/PreferenceStore.h"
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
using testing_support::BoxOf;
using testing_support::PixelAtTopOf;
using testing_support::ZefaWindow;
using Box = testing_support::ControlBox;
using Result = testing_support::ShellResult;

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
    testing_support::ExpectControlsInTheirColours(shot.string(), {{"EXIT", *exit}, {"CANCEL", *cancel}},
                                                  r.out);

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
