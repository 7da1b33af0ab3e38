// Level start: the persistent root, the random-level flag, the HUD and the fade from black.
// The level choice, stage wiring and player come with the level flow.
#include "game/level/GameManager.h"
#include "engine/DateTime.h"
#include "engine/World.h"
#include "game/boot/Black.h"

namespace game
{
void GameManager::PerfLog(const char* label)
{
    const auto now = world().services.clock ? world().services.clock->Now() : std::chrono::system_clock::now();
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _steadyStart);
    world().log.Log(std::string("ZefaPerfTest - ") + label + engine::FormatLocalTime(now, "yyyyMMddHHmmssfff") +
                    "diff: " + std::to_string(static_cast<long long>(elapsed.count())));
}

void GameManager::Start()
{
    _now = world().services.clock ? world().services.clock->Now() : std::chrono::system_clock::now();
    _steadyStart = std::chrono::steady_clock::now();
    PerfLog("01-");
    PerfLog("02-"); // unreferenced assets: the content library keeps only what templates share
    if (!world().FindObjectOfType<ZefaPrefab>()) world().Instantiate("ZefaPrefab");
    PerfLog("03-");
    _zefaPrefab = world().FindObjectOfType<ZefaPrefab>();
    PerfLog("04-");
    if (!_zefaPrefab) return; // the root template is missing: a content error, logged by the loader
    auto& data = _zefaPrefab->gameData;
    auto& config = _zefaPrefab->gameConfig;
    if (data && config && data->levelInd < static_cast<int32_t>(config->levelOrder.size())) data->randomizeLevel = false;
    PerfLog("05-");
    if (_zefaPrefab->gameUI) _zefaPrefab->gameUI->SetActive(true);
    if (_zefaPrefab->black) _zefaPrefab->black->BlackOut();
    PerfLog("06-");
}
} // namespace game
