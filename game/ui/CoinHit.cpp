/*
 * Looks up the GameManager once on creation and registers the component type under its name.
 */
#include "game/ui/CoinHit.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"

namespace game
{
void CoinHit::Awake()
{
    _gameManager = world().FindObjectOfType<GameManager>();
}

void CoinHit::Register(engine::TypeRegistry& r)
{
    r.Component<CoinHit>("CoinHit");
}
} // namespace game
