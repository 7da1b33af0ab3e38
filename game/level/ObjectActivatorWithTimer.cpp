/*
 * Freezes an animator at speed zero on start, adds up frame time while the manager reports input
 * and an unfinished level, then sets the speed to one a single time.
 */
#include "game/level/ObjectActivatorWithTimer.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"

namespace game
{
void ObjectActivatorWithTimer::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    _ANIMATOR = GetComponent<engine::Animator>();
    if (_ANIMATOR) _ANIMATOR->speed = 0.0f;
}

void ObjectActivatorWithTimer::Update()
{
    GameManager* gm = _gameManager.Get();
    if (!gm || gm->levelFinished || !gm->_playerInput || _activated) return;
    _timer += world().time.deltaTime;
    // The comparison is strict, so an activationSecond of 0 still waits for the first counted
    // frame with a positive delta.
    if (_timer > static_cast<float>(activationSecond))
    {
        _timer = 0.0f;
        _activated = true;
        if (_ANIMATOR) _ANIMATOR->speed = 1.0f;
    }
}

void ObjectActivatorWithTimer::Register(engine::TypeRegistry& r)
{
    r.Component<ObjectActivatorWithTimer>("ObjectActivatorWithTimer")
        .Field("activationSecond", &ObjectActivatorWithTimer::activationSecond);
}
} // namespace game
