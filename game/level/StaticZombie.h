// The placement of one zombie of a stage, read by the stage setup and handed to the zombie.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/level/ZombieBehaviour.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class EventingScript;

/// One extra life of a boss zombie: the scripts its loss runs.
struct BossZombieLives
{
    bool forceSpawnOne = false;
    std::vector<engine::Ref<EventingScript>> eventingScripts;

    static void Register(engine::TypeRegistry& r);
};

/// Placement of one zombie of a stage.
struct StaticZombie
{
    engine::Ref<engine::GameObject> zombieGO;
    engine::Ref<engine::Component> zombieController;
    engine::Ref<engine::Transform> position;
    bool boss = false;
    std::vector<BossZombieLives> lives;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
    bool dontStartMusic = false;
    bool deactiveOnStart = false;
    float targetSeeRange = 4.0f;
    float health = 50.0f;
    std::vector<engine::Ref<EventingScript>> eventingScripts;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
