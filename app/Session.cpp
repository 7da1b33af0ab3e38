// Shared set-up of a run: everything before the first frame that the window and headless agree on.
#include "Session.h"
#include "engine/Content.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Replay.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"
#include "game/boot/GameConfig.h"
#include "game/boot/GameDatas.h"
#include "game/boot/StartOperations.h"
#include <filesystem>
#include <iostream>

namespace app
{
// Prepares an engine world for its first frame and reports failures as exit codes or false.
// LoadReplayOption runs first, as it copies the replay's seed, frame time, level and scene into
// the options that PrepareWorld reads; PrepareWorld then opens the log and installs the services,
// and LoadFirstScene follows. The remaining functions deal with level lookup and with hashes of
// scene and template files, which a recording stores and a later playback compares.
int32_t LevelIndexOf(const game::GameConfig& config, std::string_view level)
{
    // Counts from 1 so that 0 can mean not found: with an order of 3, 1, 2, "Levels/Lv1" gives 2.
    for (std::size_t i = 0; i < config.levelOrder.size(); ++i)
        if (level == "Levels/Lv" + std::to_string(config.levelOrder[i])) return static_cast<int32_t>(i) + 1;
    return 0;
}

namespace
{
// A replay that names its level plays it on a record of its own: a first start whose counter points at
// the level. The data folder's record is neither read nor overwritten by such a run.
std::shared_ptr<engine::PreferenceStore> LevelReplayStore(engine::World& world, const Options& o)
{
    const auto config = world.content().LoadAsset<game::GameConfig>("GameConfig");
    // A config that did not load ends in the same refusal as an unknown level, with "none" listed
    // as the order.
    const int32_t index = config ? LevelIndexOf(*config, o.replayLevel) : 0;
    if (!index)
    {
        std::string order;
        for (int32_t n : config ? config->levelOrder : std::vector<int32_t>{})
            order += (order.empty() ? "" : ", ") + ("Levels/Lv" + std::to_string(n));
        std::cerr << "zefa: " << o.replayFile << ": line " << o.replayLevelLine << ": unknown level \""
                  << o.replayLevel << "\" (the level order plays " << (order.empty() ? "none" : order)
                  << ")\n";
        return nullptr;
    }
    const auto authored = world.content().LoadAsset<game::GameDatas>("GameDatas");
    // A copy, so the values set below do not reach the loaded asset.
    game::GameDatas record = authored ? *authored : game::GameDatas{};
    game::StartOperations::SetFirstStartValues(record, config.get());
    // Set after the first-start values, so they cannot overwrite the chosen level.
    record.levelInd = index;
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    store->SetString("GameDatas", record.ToJson());
    store->Flush();
    return store;
}
} // namespace

int PrepareWorld(engine::World& world, const Options& o, std::string& dataDir)
{
    std::error_code ec;
    // A failure here is not reported by itself; it shows up when the log file below cannot be
    // opened.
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
    std::shared_ptr<engine::PreferenceStore> prefs;
    // Tested before the preference store is opened, so an unknown scene ends the run without
    // opening one.
    if (!o.replayScene.empty() && !world.content().Preload("scenes", o.replayScene))
    {
        std::cerr << "zefa: " << o.replayFile << ": line " << o.replaySceneLine << ": unknown scene \""
                  << o.replayScene << "\"\n";
        return 2;
    }
    if (!o.replayLevel.empty())
    {
        // A level replay never opens the SQLite store; a null result has already printed its
        // reason.
        if (!(prefs = LevelReplayStore(world, o))) return 2;
    }
    else if (!(prefs = engine::SqlitePreferenceStore::Open(
                   dataDir, [&world](std::string_view w) { world.log.LogWarning(w); }, &error)))
    {
        std::cerr << "zefa: cannot open the data folder " << dataDir << ": " << error << "\n";
        return 2;
    }
    world.services.prefs = prefs;
    world.services.clock = std::make_shared<engine::SystemClock>();
    // A level replay's reminders belong to its in-memory record: filed in the data folder, every run would
    // add ten more that no stored id can cancel.
    if (!o.replayLevel.empty())
        world.services.notifications = std::make_shared<engine::RecordingNotifications>();
    else
        world.services.notifications = std::make_shared<engine::FileNotificationService>(
            dataDir, [&world](std::string_view w) { world.log.LogWarning(w); });
    // Takes the clock as an argument, so it has to come after the clock is installed.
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
    // Root and files are both made canonical, because lexically_relative compares path text and
    // would not match a symlinked spelling against a resolved one.
    const std::filesystem::path root = std::filesystem::weakly_canonical(world.content().root(), ec);
    for (const std::filesystem::path& file : world.content().AllFiles())
    {
        const std::filesystem::path rel =
            std::filesystem::weakly_canonical(file, ec).lexically_relative(root);
        // The first component is the kind and the rest, without its extension, the path:
        // scenes/Levels/Lv2.json becomes "scenes" and "Levels/Lv2".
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

uint64_t ContentHashOf(engine::World& world, std::string_view kind, std::string_view path)
{
    // A caller comparing hashes sees 0 for a file that exists but does not load, so it counts as
    // changed unless 0 was recorded.
    if (!world.content().Preload(kind, path)) return 0;
    return world.content().HashOf(kind, path);
}

void WarnOnChangedContent(engine::World& world, const engine::Replay& replay)
{
    // A replay names the content it was recorded against; a changed file may change its outcome, and a
    // line naming no file of the content checks nothing, so it is reported rather than passed over.
    for (const auto& h : replay.content)
    {
        const std::string file = h.kind + "/" + h.path;
        const std::string at = "replay line " + std::to_string(h.line) + ": ";
        std::error_code ec;
        // The path is tested before it is joined to the root, and the hash is compared last, once
        // the file is known to exist. Each outcome is only a warning; playback goes on.
        if (!engine::ContentLibrary::IsSafeRelativePath(h.path))
            world.log.LogWarning(at + "content " + file + " is not a path inside the content folder");
        else if (!std::filesystem::is_regular_file(world.content().root() / (file + ".json"), ec))
            world.log.LogWarning(at + "content " + file + " names no file of the content");
        else if (ContentHashOf(world, h.kind, h.path) != h.hash)
            world.log.LogWarning("replay was recorded against another version of " + file);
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
    // These replace whatever the options held before. The seed has to be in place before a world
    // is built from it.
    o.seed = replay.seed;
    o.frameTime = replay.frameTime;
    o.replayLevel = replay.level;
    o.replayLevelLine = replay.levelLine;
    o.replayScene = replay.scene;
    o.replaySceneLine = replay.sceneLine;
    return 0;
}
} // namespace app
