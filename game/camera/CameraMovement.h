// Eases its object after a target, 0.1 of the way each physics step, at an offset.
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
class CameraMovement : public engine::Component
{
  public:
    engine::Ref<engine::Transform> target;
    glm::vec3 offset{0.0f};
    void FixedUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
