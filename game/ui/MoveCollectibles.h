// Moves a row of collectibles along its own backward axis (local -z) at a steady speed.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class MoveCollectibles : public engine::Component
{
  public:
    bool move = false;
    /// Metres per second.
    float speed = 0.0f;
    float growFactor = 0.0f;
    float stopGrowFactor = 0.0f;

    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
