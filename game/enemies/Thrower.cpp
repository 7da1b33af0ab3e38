/*
 * Looks up the scene's GameManager once at Start and keeps it; registers no fields.
 */
#include "game/enemies/Thrower.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"

namespace game
{
void Thrower::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
}

void Thrower::Register(engine::TypeRegistry& r)
{
    r.Component<Thrower>("Thrower");
}
} // namespace game
