// Trails a vehicle from behind and above, at half its sideways travel, eased each physics step.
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
class VehicleCamFollow : public engine::Component
{
  public:
    engine::Ref<engine::Transform> _player;
    /// Metres behind and above the vehicle, and the easing rate per second.
    float _distanceToTarget = 0.0f;
    float _heightOffset = 0.0f;
    float _damp = 0.0f;
    engine::Ref<engine::Transform> _cameraTransform;
    void Awake() override;
    void FixedUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
