// Watches a running world for level starts and outcomes, for the headless summary.
#pragma once
#include "engine/World.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{
class GameManager;
}

namespace app
{
struct LevelRecord
{
    int order = 0;          // 1 for the first level played in the run
    int32_t levelIndex = 0; // the level counter's index
    std::string resource;   // "Levels/Lv1"
    std::string outcome = "unfinished";
    int32_t coins = 0;
    int32_t gems = 0;
    int64_t frames = 0;
};

enum class LevelMoment
{
    Started,
    Ended,
};

class LevelLog
{
  public:
    /// Called when a level starts and when it ends (screenshots, autoplay); may be empty.
    std::function<void(const LevelRecord&, LevelMoment)> onLevel;

    /// Call after every frame.
    void Observe(engine::World& world);
    const std::vector<LevelRecord>& levels() const { return _levels; }
    /// One line per level: "level <order> <resource> <outcome> coins <n> gems <n> frames <n>".
    std::string Summary() const;

  private:
    engine::Ref<game::GameManager> _current;
    int64_t _startFrame = 0;
    bool _closed = false;
    std::vector<LevelRecord> _levels;
};
/// "hud coins <text>  gems <text>" from the HUD's counters as they show now; empty without them.
std::string HudCountersLine(engine::World& world);
} // namespace app
