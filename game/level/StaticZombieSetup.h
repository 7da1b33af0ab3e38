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
    /// Takes its own transform as the spot; a placement that names no controller takes the first one
    /// in the zombie's tree (a zombie made from a template cannot be named from the level's file).
    void Awake() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
