/*
 * Registers the difficulty values as a plain record, so they can be held as data without a
 * component. The quoted names are the registry's keys: the spelling damageMultiplayer is part of
 * that key and has to stay in step with data that uses it.
 */
#include "game/level/DifficultySetup.h"
#include "engine/Registry.h"

namespace game
{
void DifficultySetup::Register(engine::TypeRegistry& r)
{
    r.Record<DifficultySetup>("DifficultySetup")
        .Field("enemyMaxMissChance", &DifficultySetup::enemyMaxMissChance)
        .Field("damageMultiplayer", &DifficultySetup::damageMultiplayer)
        .Field("enemyMinHealth", &DifficultySetup::enemyMinHealth)
        .Field("enemyMaxHealth", &DifficultySetup::enemyMaxHealth)
        .Field("enemyMaxArmourCount", &DifficultySetup::enemyMaxArmourCount)
        .Field("maximumEnemyInScene", &DifficultySetup::maximumEnemyInScene)
        .Field("zombieMinHealth", &DifficultySetup::zombieMinHealth)
        .Field("zombieMaxHealth", &DifficultySetup::zombieMaxHealth)
        .Field("maximumZombieInScene", &DifficultySetup::maximumZombieInScene);
}
} // namespace game
