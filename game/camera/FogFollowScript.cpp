// Moves the level's fog offset from `current` to `target` over 2.5 s when called.
#include "game/camera/FogFollowScript.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include <algorithm>

namespace game
{
// Looks up the game manager once; each `Call` then starts a routine that writes a blended fog
// offset to its level manager frame by frame. `current` itself stays unchanged, so a later `Call`
// begins from the same value.
void FogFollowScript::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
}

void FogFollowScript::Call()
{
    StartCoroutine(FogIE());
}

engine::Routine FogFollowScript::FogIE()
{
    float t = 0.0f;
    do
    {
        // A rate of 0.4 per second brings `t` to 1 after 2.5 s. The pass that goes beyond 1 is
        // clamped and writes the end value before the loop stops.
        t += world().time.deltaTime * 0.4f;
        const float x = current + (target - current) * std::clamp(t, 0.0f, 1.0f);
        if (_gameManager && _gameManager->_levelManager) _gameManager->_levelManager->fogOffset = x;
        co_await engine::NextFrame();
    } while (t <= 1.0f);
}

void FogFollowScript::Register(engine::TypeRegistry& r)
{
    r.Component<FogFollowScript>("FogFollowScript")
        .Field("current", &FogFollowScript::current)
        .Field("target", &FogFollowScript::target)
        .Op("Call", &FogFollowScript::Call);
}
} // namespace game
