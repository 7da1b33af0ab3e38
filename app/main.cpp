// zefa: the game's executable. The headless runner and the content check live here; the window
// front end joins them.
#include "Autoplay.h"
#include "LevelLog.h"
#include "Options.h"
#include "engine/Replay.h"
#include "engine/Content.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Notifications.h"
#include "game/GameTypes.h"
#include "game/boot/GameDatas.h"
#include "game/boot/StartOperations.h"
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <iostream>

namespace
{
int CheckContent(const app::Options& o)
{
    engine::World world({o.contentDir, o.seed});
    int faults = 0, files = 0;
    for (const auto& file : world.content().AllFiles())
    {
        ++files;
        engine::ContentError error;
        if (!world.content().CheckFile(file, error))
        {
            ++faults;
            std::cerr << error.ToString() << "\n";
        }
    }
    std::cout << "check-content: " << files << " files, " << faults << " with faults\n";
    return faults == 0 ? 0 : 1;
}

// A replay names the content it was recorded against; a changed file may change its outcome.
void WarnOnChangedContent(engine::World& world, const engine::Replay& replay)
{
    for (const auto& h : replay.content)
    {
        world.content().Preload(h.kind, h.path);
        if (world.content().HashOf(h.kind, h.path) != h.hash)
            world.log.LogWarning("replay was recorded against another version of " + h.kind + "/" + h.path);
    }
}

int RunHeadless(app::Options o)
{
    if (o.autoplay && !o.replayFile.empty())
    {
        std::cerr << "zefa: --autoplay plays the shipped replays; it takes no --replay\n";
        return 2;
    }
    engine::Replay replay;
    if (!o.replayFile.empty())
    {
        std::string replayError;
        if (!engine::LoadReplayFile(o.replayFile, replay, replayError))
        {
            std::cerr << "zefa: " << replayError << "\n";
            return 2;
        }
        o.seed = replay.seed;
        o.frameTime = replay.frameTime;
    }
    engine::World world({o.contentDir, o.seed});
    std::error_code ec;
    if (!o.logFile.empty() && std::filesystem::path(o.logFile).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(o.logFile).parent_path(), ec);
    if (!o.logFile.empty() && !world.log.OpenFile(o.logFile))
    {
        std::cerr << "zefa: cannot write the log file " << o.logFile << "\n";
        return 2;
    }
    world.log.echoWarnings = true;
    const std::string dataDir = o.dataDir.empty() ? app::DefaultDataDir() : o.dataDir;
    std::string error;
    std::shared_ptr<engine::PreferenceStore> prefs = engine::SqlitePreferenceStore::Open(
        dataDir, [&](std::string_view w) { world.log.LogWarning(w); }, &error);
    if (!prefs)
    {
        std::cerr << "zefa: cannot open the data folder " << dataDir << ": " << error << "\n";
        return 2;
    }
    world.services.prefs = prefs;
    world.services.clock = std::make_shared<engine::SystemClock>();
    // Headless: sound and vibration are recorded, notifications and analytics go to the data folder.
    world.services.audio = std::make_shared<engine::RecordingAudioBackend>();
    world.services.haptics = std::make_shared<engine::RecordingHaptics>();
    world.services.notifications = std::make_shared<engine::FileNotificationService>(
        dataDir, [&](std::string_view w) { world.log.LogWarning(w); });
    world.services.analytics = std::make_shared<engine::JsonLinesAnalytics>(dataDir, world.services.clock);
    const std::string first = !replay.scene.empty() ? replay.scene : world.content().project().firstScene;
    if (!world.LoadSceneNow(first))
    {
        std::cerr << "zefa: the first scene '" << first << "' cannot be loaded\n";
        for (const auto& e : world.log.Entries()) std::cerr << e.text << "\n";
        return 1;
    }
    if (!o.replayFile.empty()) WarnOnChangedContent(world, replay);
    engine::ReplayPlayer player(replay);
    app::Autoplay autoplay(std::filesystem::path(o.contentDir) / "replays");
    // An autoplay runs until its plan is done; the frame count only bounds it.
    const int64_t frames = o.autoplay ? (o.framesGiven ? o.frames : 60 * 60 * 10)
                           : o.replayFile.empty() || o.framesGiven ? o.frames
                                                                   : player.lastFrame();
    app::LevelLog levels;
    const auto start = std::chrono::steady_clock::now();
    int64_t f = 0;
    for (; f < frames && !player.quitRequested() && !autoplay.done(); ++f)
    {
        if (o.autoplay)
            autoplay.BeforeStep(world);
        else
            player.Feed(world, f + 1);
        world.Step(o.frameTime);
        levels.Observe(world);
        if (o.autoplay) autoplay.AfterStep(world);
    }
    world.SendApplicationQuit();
    o.frames = f;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::fputs(levels.Summary().c_str(), stdout);
    if (o.autoplay) std::fputs(autoplay.Report().c_str(), stdout);
    const engine::Scene* scene = world.activeScene();
    std::printf("frames %lld  simulated %.2f s  wall %.3f s  mean frame %.3f ms\n",
                static_cast<long long>(o.frames), world.time.unscaledTime, wall,
                o.frames ? wall * 1000.0 / static_cast<double>(o.frames) : 0.0);
    std::printf("scene %s  objects %zu  warnings %zu\n", scene ? scene->name.c_str() : "-", world.objectCount(),
                static_cast<size_t>(std::count_if(world.log.Entries().begin(), world.log.Entries().end(),
                                                  [](const auto& e) { return e.level != engine::LogLevel::Info; })));
    if (auto* ops = game::StartOperations::Live(); ops && ops->gameData)
        std::printf("record level %d  coins %d  gems %d  total play %.1f s\n", ops->gameData->levelInd,
                    ops->gameData->coinCount, ops->gameData->gemCount, ops->gameData->totalSeconds);
    if (o.autoplay && (autoplay.failed() || !autoplay.done()))
    {
        std::cerr << (autoplay.failed() ? autoplay.error() : "autoplay: the plan did not finish") << "\n";
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options)
    {
        std::cerr << "zefa: " << error << "\n";
        return 2;
    }
    if (options->help)
    {
        std::cout << app::HelpText();
        return 0;
    }
    if (options->contentDir.empty()) options->contentDir = ZEFA_CONTENT_DIR;
    game::RegisterGameTypes();
    if (options->checkContent) return CheckContent(*options);
    if (options->headless) return RunHeadless(*options);
    std::cerr << "zefa: the window front end is not built yet; run with --headless (see --help)\n";
    return 2;
}
