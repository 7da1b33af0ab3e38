// zefa: the game's executable: the window front end (WindowRunner), the headless runner and the
// content check.
#include "AudioExport.h"
#include "Autoplay.h"
#include "FrameInput.h"
#include "FrameStats.h"
#include "LevelLog.h"
#include "Options.h"
#include "Screenshots.h"
#include "Session.h"
#include "StateTrail.h"
#include "WindowRunner.h"
#include "engine/Content.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Notifications.h"
#include "game/GameTypes.h"
#include "game/boot/GameDatas.h"
#include "game/boot/StartOperations.h"
#include "game/level/LevelContract.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // Loadable files can still lack what the level flow looks up in a level and its companions.
    const game::ContractReport contract = game::CheckLevelContent(world);
    for (const engine::ContentError& error : contract.faults)
        std::cerr << error.ToString() << "\n";
    std::cout << "check-content: " << files << " files, " << faults << " with faults\n";
    std::cout << "level contract: " << contract.levels << " levels, " << contract.faults.size()
              << " faults\n";
    return faults == 0 && contract.faults.empty() ? 0 : 1;
}

int RunHeadless(app::Options o, std::vector<engine::ReplayState>* restate = nullptr);

// Plays a replay headless on a scratch data folder (printing its summary, so its outcome can be
// checked) and writes the state hashes the run took into its "state" lines.
bool RestateReplay(const app::Options& base, const std::string& file, std::string& error)
{
    app::Options o = base;
    o.headless = true;
    o.replayFile = file;
    std::string scratch = (std::filesystem::temp_directory_path() / "zefa-restate-XXXXXX").string();
    if (!mkdtemp(scratch.data()))
    {
        error = "cannot make a scratch data folder";
        return false;
    }
    o.dataDir = scratch;
    std::vector<engine::ReplayState> taken;
    const int rc = RunHeadless(o, &taken);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    if (rc != 0)
    {
        error = file + ": the replay did not play";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!engine::ReplaceReplayStates(text, taken, error))
    {
        error = file + ": " + error;
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush())
    {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// Rewrites the content hashes of replays in place, so the replays made for a level follow its edits,
// then their state hashes from playing them on today's content.
int RehashReplays(const app::Options& o)
{
    engine::World world({o.contentDir, o.seed});
    const engine::ContentHashLookup hashOf = [&](std::string_view kind, std::string_view path)
    { return app::ContentHashOf(world, kind, path); };
    int faults = 0;
    for (const std::string& file : o.rehashReplays)
    {
        std::string error;
        const bool ok = (!o.rehashContent || engine::RefreshReplayFile(file, hashOf, error)) &&
                        RestateReplay(o, file, error);
        if (ok)
            std::cout << (o.rehashContent ? "rehash-replay: " : "rehash-states: ") << file << "\n";
        else
        {
            ++faults;
            std::cerr << "zefa: " << error << "\n";
        }
    }
    return faults == 0 ? 0 : 1;
}

int RunHeadless(app::Options o, std::vector<engine::ReplayState>* restate)
{
    if (o.autoplay && !o.replayFile.empty())
    {
        std::cerr << "zefa: --autoplay plays the shipped replays; it takes no --replay\n";
        return 2;
    }
    engine::Replay replay;
    if (int rc = app::LoadReplayOption(o, replay)) return rc;
    engine::World world({o.contentDir, o.seed});
    std::string dataDir;
    if (int rc = app::PrepareWorld(world, o, dataDir)) return rc;
    // Headless: sound and vibration are recorded.
    world.services.audio = std::make_shared<engine::RecordingAudioBackend>();
    world.services.haptics = std::make_shared<engine::RecordingHaptics>();
    if (!app::LoadFirstScene(world, replay.scene)) return 1;
    if (!o.replayFile.empty()) app::WarnOnChangedContent(world, replay);
    app::Autoplay autoplay(std::filesystem::path(o.contentDir) / "replays", o.frameTime);
    autoplay.levelLimit = o.autoplayLevels;
    // An autoplay runs until its plan is done; the frame count only bounds it.
    const int64_t frames = o.autoplay                              ? (o.framesGiven ? o.frames : 60 * 60 * 10)
                           : o.replayFile.empty() || o.framesGiven ? o.frames
                                                                   : engine::ReplayPlayer(replay).lastFrame();
    app::LevelLog levels;
    app::Screenshots shots(o.screenshotFile, o.screenshotAt, o.screenshotsDir, o.width, o.height);
    int64_t f = 0; // the run's frame, which a replay's frames count; the world's holds while paused
    if (shots.enabled())
        levels.onLevel = [&](const app::LevelRecord& r, app::LevelMoment m) { shots.OnLevel(r, m, f + 1); };
    if (shots.enabled() && o.autoplay) autoplay.onPanelOpen = [&] { shots.TakeLevelEnds(world); };
    // A replay's pause holds the world here as it does in the window, so recordings play back alike.
    app::FrameInput input;
    // A replay's recorded states are checked as the run reaches them; a restate only takes new ones.
    app::StateTrail states(o.replayFile.empty() || restate ? nullptr : &replay);
    std::vector<engine::ReplayEvent> events;
    bool quit = false;
    // The slowest world steps (screenshots excluded), apart for the frames that load a scene and start
    // its level and for the frames that play: no frame of play may stall the game.
    double maxFrameMs = 0.0, maxLoadMs = 0.0;
    int64_t maxFrame = 0, maxLoadFrame = 0;
    std::vector<double> playFrameMs; // every play frame, for the percentile
    playFrameMs.reserve(static_cast<std::size_t>(std::min<int64_t>(frames, 1 << 20)));
    bool activatedLastFrame = true; // the first scene was loaded before the first frame
    const auto start = std::chrono::steady_clock::now();
    for (; f < frames && !quit && !autoplay.done(); ++f)
    {
        if (o.autoplay)
        {
            autoplay.BeforeStep(world);
        }
        else
        {
            events.clear();
            input.TakeReplayEvents(replay, f + 1, events);
            quit = input.Apply(world, events);
        }
        if (input.steps())
        {
            const auto stepStart = std::chrono::steady_clock::now();
            const int64_t activationsBefore = world.sceneActivations();
            const int64_t preloadsBefore = world.scenePreloads();
            world.Step(o.frameTime);
            levels.Observe(world);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart)
                    .count();
            // A scene activates at the end of a frame and its level starts in the next one: both load,
            // as does the step of an asynchronous load that reads and compiles the scene's files.
            const bool activated = world.sceneActivations() != activationsBefore;
            const bool loads = activated || activatedLastFrame || world.scenePreloads() != preloadsBefore;
            activatedLastFrame = activated;
            if (loads && ms > maxLoadMs) maxLoadMs = ms, maxLoadFrame = f + 1;
            if (!loads && ms > maxFrameMs) maxFrameMs = ms, maxFrame = f + 1;
            if (!loads) playFrameMs.push_back(ms);
        }
        if (o.autoplay) autoplay.AfterStep(world);
        if (shots.enabled()) shots.AfterFrame(world, f + 1);
        if (!o.replayFile.empty()) states.AfterFrame(world, f + 1);
        if (world.isQuitting()) quit = true; // the game quit itself (the exit panel's EXIT)
    }
    if (restate) *restate = states.taken();
    if (shots.enabled()) shots.Finish(world, f);
    world.SendApplicationQuit();
    o.frames = f;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::fputs(levels.Summary().c_str(), stdout);
    if (o.autoplay) std::fputs(autoplay.Report().c_str(), stdout);
    const engine::Scene* scene = world.activeScene();
    std::printf("frames %lld  simulated %.2f s  wall %.3f s  mean frame %.3f ms  max frame %.3f ms (frame "
                "%lld)  p99 frame %.3f ms  max load frame %.3f ms (frame %lld)\n",
                static_cast<long long>(o.frames), world.time.unscaledTime, wall,
                o.frames ? wall * 1000.0 / static_cast<double>(o.frames) : 0.0, maxFrameMs,
                static_cast<long long>(maxFrame), app::Percentile(playFrameMs, 0.99), maxLoadMs,
                static_cast<long long>(maxLoadFrame));
    std::printf(
        "scene %s  objects %zu  warnings %zu\n", scene ? scene->name.c_str() : "-", world.objectCount(),
        static_cast<size_t>(std::count_if(world.log.Entries().begin(), world.log.Entries().end(),
                                          [](const auto& e) { return e.level != engine::LogLevel::Info; })));
    if (auto* ops = game::StartOperations::Live(); ops && ops->gameData)
        std::printf("record level %d  coins %d  gems %d  total play %.1f s\n", ops->gameData->levelInd,
                    ops->gameData->coinCount, ops->gameData->gemCount, ops->gameData->totalSeconds);
    std::fputs(app::HudCountersLine(world).c_str(), stdout);
    for (const std::string& file : shots.written())
        std::printf("screenshot %s\n", file.c_str());
    if (o.autoplay && (autoplay.failed() || !autoplay.done()))
    {
        std::cerr << (autoplay.failed() ? autoplay.error() : "autoplay: the plan did not finish") << "\n";
        return 1;
    }
    if (!states.divergence().empty())
    {
        // The same input no longer gives the same game: a change broke determinism, or changed play on
        // purpose (then the replay's outcome is checked and its states refreshed).
        std::cerr << "zefa: " << o.replayFile << ": " << states.divergence()
                  << "; once the change is meant, refresh with zefa rehash-states\n";
        return 3;
    }
    return shots.ok() ? 0 : 1;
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
    if (!options->rehashReplays.empty()) return RehashReplays(*options);
    if (!options->renderAudioDir.empty())
        return app::RenderAudio(options->contentDir, options->renderAudioDir);
    if (options->headless) return RunHeadless(*options);
    return app::RunWindow(*options);
}
