// Takes one object's position and another's heading (yaw) every frame, keeping its own pitch and roll.
#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class FollowTransform : public engine::Component
{
  public:
    engine::Ref<engine::Transform> positionObj;
    engine::Ref<engine::Transform> rotationObj;
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
