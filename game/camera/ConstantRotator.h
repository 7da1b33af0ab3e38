// Turns its object at a constant speed about its own axes (the spinning links of the player's chain).
#pragma once
#include "engine/Component.h"
#include "game/level/Partners.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class ConstantRotator : public engine::Component, public IConstantRotator
{
  public:
    /// Degrees per second of game time about the local x, y and z axes.
    glm::vec3 rotationSpeed{0.0f};

    void SetRotationSpeedX(float speed) override { rotationSpeed.x = speed; }
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
