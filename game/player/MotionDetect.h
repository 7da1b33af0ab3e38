// Wobble effects: an object's movement becomes a decaying "amplitude" written to a material's "_Amp".
#pragma once
#include "engine/Component.h"
#include "engine/render/Material.h"
#include <glm/glm.hpp>
#include <memory>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class MotionDetect : public engine::Component
{
  public:
    /// Receives the amplitude in its float property "_Amp" (scene data; may be absent).
    std::shared_ptr<engine::Material> targetMat;
    /// Amplitude gained per world unit moved.
    float sensitivity = 1.0f;
    /// Its square is the amplitude lost per second.
    float decayRate = 0.2f;
    glm::vec3 lastPos{0.0f};
    glm::vec3 speedVec{0.0f};
    /// Rotations as four numbers (x, y, z, w).
    glm::vec4 lastRot{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 rotVec{0.0f};
    float maxAmplitude = 10.0f;
    float amp = 0.0f;
    float movementDelta = 0.0f;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& r);

  private:
    /// The current rotation on the same side of the quaternion sphere as `lastRot`: q and -q are one
    /// pose, and a sign flip is no movement.
    glm::vec4 CurrentRotation() const;
};
} // namespace game
