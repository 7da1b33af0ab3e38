// The level orchestrator of the "Level" scene: one per scene load.
#pragma once
#include "engine/Component.h"
#include "game/boot/ZefaPrefab.h"
#include <chrono>
#include <string>

namespace game
{
class GameManager : public engine::Component
{
public:
    engine::Ref<ZefaPrefab> _zefaPrefab;
    /// Test mode: the level placed in the scene is played instead of one chosen by the counter.
    bool test = false;

    void Start() override;

private:
    /// One "ZefaPerfTest - " line: label, local time "yyyyMMddHHmmssfff", "diff: " and elapsed ms.
    void PerfLog(const char* label);
    std::chrono::system_clock::time_point _now;
    std::chrono::steady_clock::time_point _steadyStart;
};
} // namespace game
