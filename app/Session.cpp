// Shared set-up of a run: everything before the first frame that the window and headless agree on.
#include "Session.h"
#include "engine/Content.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Replay.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"
#include <filesystem>
#include <iostream>

namespace app
{
int PrepareWorld(engine::World& world, const Options& o, std::string& dataDir)
{
    std::error_code ec;
    if (!o.logFile.empty() && std::filesystem::path(o.logFile).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(o.logFile).parent_path(), ec);
    if (!o.logFile.empty() && !world.log.OpenFile(o.logFile))
    {
        std::cerr << "zefa: cannot write the log file " << o.logFile << "\n";
        return 2;
    }
    world.log.echoWarnings = true;
    dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    std::string error;
    std::shared_ptr<engine::PreferenceStore> prefs = engine::SqlitePreferenceStore::Open(
        dataDir, [&world](std::string_view w) { world.log.LogWarning(w); }, &error);
    if (!prefs)
    {
        std::cerr << "zefa: cannot open the data folder " << dataDir << ": " << error << "\n";
        return 2;
    }
    world.services.prefs = prefs;
    world.services.clock = std::make_shared<engine::SystemClock>();
    world.services.notifications = std::make_shared<engine::FileNotificationService>(
        dataDir, [&world](std::string_view w) { world.log.LogWarning(w); });
    world.services.analytics = std::make_shared<engine::JsonLinesAnalytics>(dataDir, world.services.clock);
    return 0;
}

bool LoadFirstScene(engine::World& world, const std::string& replayScene)
{
    const std::string first = !replayScene.empty() ? replayScene : world.content().project().firstScene;
    if (world.LoadSceneNow(first)) return true;
    std::cerr << "zefa: the first scene '" << first << "' cannot be loaded\n";
    for (const auto& e : world.log.Entries())
        std::cerr << e.text << "\n";
    return false;
}

void AddContentHashes(engine::World& world, std::vector<engine::ReplayContentHash>& out)
{
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(world.content().root(), ec);
    for (const std::filesystem::path& file : world.content().AllFiles())
    {
        const std::filesystem::path rel =
            std::filesystem::weakly_canonical(file, ec).lexically_relative(root);
        auto it = rel.begin();
        if (it == rel.end()) continue;
        const std::string kind = it->string();
        if (kind != "scenes" && kind != "templates") continue;
        std::filesystem::path rest;
        for (++it; it != rel.end(); ++it)
            rest /= *it;
        const std::string path = rest.replace_extension().generic_string();
        if (!world.content().Preload(kind, path)) continue;
        out.push_back({kind, path, world.content().HashOf(kind, path)});
    }
}

void WarnOnChangedContent(engine::World& world, const engine::Replay& replay)
{
    // A replay names the content it was recorded against; a changed file may change its outcome.
    for (const auto& h : replay.content)
    {
        world.content().Preload(h.kind, h.path);
        if (world.content().HashOf(h.kind, h.path) != h.hash)
            world.log.LogWarning("replay was recorded against another version of " + h.kind + "/" + h.path);
    }
}
int LoadReplayOption(Options& o, engine::Replay& replay)
{
    if (o.replayFile.empty()) return 0;
    std::string error;
    if (!engine::LoadReplayFile(o.replayFile, replay, error))
    {
        std::cerr << "zefa: " << error << "\n";
        return 2;
    }
    o.seed = replay.seed;
    o.frameTime = replay.frameTime;
    return 0;
}
} // namespace app
