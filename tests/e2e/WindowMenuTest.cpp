// End to end in the window under Xvfb: a replay loses level 1, taps MENU on the failure panel, the
// window's own picture shows the menu with its PLAY button, and PLAY starts the level again.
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

TEST(WindowMenu, MenuOnTheFailurePanelOpensTheMenuAndItsPlayStartsTheLevelAgain)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is missing (scripts/install-deps installs xvfb)";
    const fs::path dir = fs::temp_directory_path() / ("zefa-window-menu-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // Aim where the game lays out the failure panel's MENU and the menu's controls.
    testing_support::GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Menu")); // the menu makes the persistent root with its panels
    g.Frames(1);
    engine::GameObject* hud = g.world->Find("ZefaPrefab");
    engine::GameObject* screen = g.world->Find("Menu");
    const auto menu = BoxOf(hud, "GameUI/GameOver/AfterRewardedContinue/MenuButton");
    const auto play = BoxOf(screen, "PlayButton");
    const auto sound = BoxOf(screen, "Settings/Sound/Track");
    ASSERT_TRUE(menu && play && sound) << "the MENU button or the menu's controls moved";

    // Level 1 lost by the shipped swipe (the panel is open by frame 300), MENU, the menu, PLAY.
    std::ostringstream replay;
    const glm::vec2 m = menu->rect.center(), p = play->rect.center();
    replay << "zefa-replay 1\nseed 1\nframe-time 0.016666668\nscene Level\n"
           << "10 touch-down 0 540 600\n11 touch-move 0 640 600\n12 touch-move 0 740 600\n"
           << "13 touch-move 0 840 600\n14 touch-up 0 840 600\n"
           << "300 touch-down 0 " << m.x << " " << m.y << "\n302 touch-up 0 " << m.x << " " << m.y << "\n"
           << "420 touch-down 0 " << p.x << " " << p.y << "\n422 touch-up 0 " << p.x << " " << p.y << "\n"
           << "end 540\n";
    const fs::path file = dir / "menu-and-play.replay";
    std::ofstream(file) << replay.str();
    const fs::path shot = dir / "menu.png";

    const Result r = ZefaWindow("--replay " + file.string() + " --screenshot " + shot.string() + " --at 400" +
                                " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;

    // The window's picture of frame 400: the menu under an open fade, PLAY and the switches in their colours.
    testing_support::ExpectControlsInTheirColours(shot.string(),
                                                  {{"PLAY", *play}, {"the sound switch", *sound}}, r.out);

    // PLAY led back into the level the record points at: a second run of level 1 is under way.
    EXPECT_NE(r.out.find("level 1 Levels/Lv1 failed"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 2 Levels/Lv1 unfinished"), std::string::npos) << r.out;
    fs::remove_all(dir);
}
} // namespace
