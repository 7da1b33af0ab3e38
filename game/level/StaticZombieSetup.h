// Holds one zombie placement on a stage; the placement spot is the holder's own transform.
#pragma once
#include "engine/Component.h"
#include "game/level/StaticZombie.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class StaticZombieSetup : public engine::Component
{
  public:
    StaticZombie staticZombie;
    void Awake() override { staticZombie.position = transform(); }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
