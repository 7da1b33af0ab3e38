/*
 * Counts an obstacle's hit points down and keeps the text above it in step. Start looks up the
 * GameManager, through which Hit reaches the sounds and the camera shake; without one the obstacle
 * still breaks, silently. The hit that brings the points to zero or below sets Dead, and later
 * hits are then ignored.
 */
#include "game/enemies/BreakableOnTheWayController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/audio/Sfx.h"
#include "game/level/GameManager.h"
#include "game/ui/Collector.h"

namespace game
{
void BreakableOnTheWayController::Awake()
{
    _myTransform = transform();
}

void BreakableOnTheWayController::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    ShowHealth(true);
    _state = BreakableState::Live;
    _healthStarted = _health;
}

void BreakableOnTheWayController::ShowHealth(bool shown)
{
    // Hiding empties the string and leaves the text object active.
    if (modular3DText) modular3DText->text = shown ? std::to_string(_health) : std::string();
}

void BreakableOnTheWayController::Hit(int damage)
{
    if (_state == BreakableState::Dead) return;
    _health -= damage;
    ISoundEffects* noise = _gameManager ? _gameManager->_makeNoise.Get() : nullptr;
    // Two points left and a damage of 2 reach exactly 0 and play the coin sound; a damage of 3
    // gives -1 and doesn't, though the obstacle breaks both times.
    if (_health == 0 && hasCoin && noise) noise->PlaySFX(Sfx::BreakableCoin);
    ShowHealth(true);
    if (_health > 0) return;
    // BreakableHitTrigger reads this state straight after calling Hit to decide on the debris.
    _state = BreakableState::Dead;
    if (noise) noise->PlaySFX(Sfx::BreakableHit);
    ShowHealth(false);
    if (_connectedGem) _connectedGem->canCollectible = true;
    if (_gameManager && _gameManager->_camShake) _gameManager->_camShake->ShakeNew(0.6f, false, 0.5f);
}

void BreakableOnTheWayController::Register(engine::TypeRegistry& r)
{
    r.Enum<BreakableState>("BreakableState", {{"Live", 0}, {"Dead", 1}});
    r.Component<BreakableOnTheWayController>("BreakableOnTheWayController")
        .Field("_state", &BreakableOnTheWayController::_state)
        .Field("modular3DText", &BreakableOnTheWayController::modular3DText)
        .Field("_health", &BreakableOnTheWayController::_health)
        .Field("hasCoin", &BreakableOnTheWayController::hasCoin)
        .Field("_connectedGem", &BreakableOnTheWayController::_connectedGem)
        .Op("Hit", &BreakableOnTheWayController::Hit);
}
} // namespace game
