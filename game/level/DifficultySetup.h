// Difficulty tuning asset; nothing reads it at run time.
#pragma once
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
struct DifficultySetup
{
    int32_t enemyMaxMissChance = 3;
    float damageMultiplayer = 0.5f;
    float enemyMinHealth = 0.0f;
    float enemyMaxHealth = 0.0f;
    int32_t enemyMaxArmourCount = 0;
    int32_t maximumEnemyInScene = 2;
    float zombieMinHealth = 0.0f;
    float zombieMaxHealth = 0.0f;
    int32_t maximumZombieInScene = 2;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
