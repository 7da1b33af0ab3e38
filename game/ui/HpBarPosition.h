// A world-space bar (a health bar) that floats above its owner and always faces the way the camera does.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class HpBarPosition : public engine::Component
{
  public:
    /// Height above the owner, world units.
    float distY = 0.0f;
    /// Offset along world Z from the owner.
    float distZ = 0.0f;
    /// The object followed; without one the bar only turns with the camera.
    engine::Ref<engine::Transform> owner;

    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
