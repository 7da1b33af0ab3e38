// Pays a collectible that reached its counter into the level's counts and the stored record.
#pragma once
#include "game/ui/CollectibleTypes.h"

namespace engine
{
class World;
}

namespace game
{
/// Coins (and dollars) go to the record through the HUD's coin counter, which pops, and to the level's
/// collected coins, which the level's coin total includes: the success award pays no coins, so they are
/// counted once. Gems go to the record through the gem counter only, since the success award pays the
/// level's gem total into the record and would pay them twice. Keys count for the level.
void CreditCollectible(engine::World& world, CollectibleType type, int32_t amount);
} // namespace game
