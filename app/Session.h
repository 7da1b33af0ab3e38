// The set-up both front ends share: the log file, the stored record's folder and the platform services
// that do not depend on the front end.
#pragma once
#include "Options.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game
{
struct GameConfig;
}

namespace app
{
/// Opens the log and the preference store and installs the clock, notifications and analytics.
/// A replay that names its level gets a store of its own holding a first-start record pointed at that
/// level (a level the level order does not play is refused). Returns 0, or the exit code after
/// printing why it failed.
int PrepareWorld(engine::World& world, const Options& o, std::string& dataDir);
/// Reads --replay into `replay` and takes its seed, frame time and level into `o`; 0, or the exit code
/// (2) after printing why the replay is refused. Without --replay it does nothing.
int LoadReplayOption(Options& o, engine::Replay& replay);
/// Loads the first scene (the replay's, else the project's). False after printing why it failed.
bool LoadFirstScene(engine::World& world, const std::string& replayScene);
/// Content hashes of every scene and template, for a replay header.
void AddContentHashes(engine::World& world, std::vector<engine::ReplayContentHash>& out);
/// Warns for each file a replay was recorded against that has changed since.
void WarnOnChangedContent(engine::World& world, const engine::Replay& replay);
/// Today's hash of a scene or template, 0 when there is no such file.
uint64_t ContentHashOf(engine::World& world, std::string_view kind, std::string_view path);
/// The level index whose entry of the level order plays `level` ("Levels/Lv2"): the first one when the
/// order plays it more than once; 0 when it plays it nowhere.
int32_t LevelIndexOf(const game::GameConfig& config, std::string_view level);
} // namespace app
