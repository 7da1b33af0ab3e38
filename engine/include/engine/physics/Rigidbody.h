// Rigid bodies: objects the physics step moves by velocity, gravity and forces, or kinematically.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
class TypeRegistry;
class PhysicsSystem;

enum class ForceMode
{
    Force,         ///< newtons, over the next fixed step (mass matters)
    Acceleration,  ///< m/s², over the next fixed step (mass ignored)
    Impulse,       ///< N·s, at once at the next fixed step (mass matters)
    VelocityChange ///< m/s, at once at the next fixed step (mass ignored)
};

/// Bit flags; combine with | (content: a name below or the sum as a number).
enum class RigidbodyConstraints : int
{
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Kept for the renderer; the physics step itself always works in whole fixed steps.
enum class RigidbodyInterpolation
{
    None,
    Interpolate,
    Extrapolate
};

class Rigidbody final : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Kilograms; values at or below zero read as a tiny positive mass.
    float mass = 1.0f;
    /// Linear damping per second (0 = none).
    float drag = 0.0f;
    /// Angular damping per second.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Kinematic bodies ignore gravity, forces and velocity; they move by MovePosition/MoveRotation
    /// or their transform, and push dynamic bodies out of their way.
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// World metres per second.
    glm::vec3 velocity{0.0f};
    /// World radians per second.
    glm::vec3 angularVelocity{0.0f};

    /// Queues a force for the next fixed step; non-finite values are ignored.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// Places the body at `position` (world) at the next fixed step.
    void MovePosition(glm::vec3 position);
    /// Turns the body to `rotation` (world) at the next fixed step.
    void MoveRotation(glm::quat rotation);
    /// World pose of the body's object.
    glm::vec3 position() const;
    glm::quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    friend class Collider;
    friend struct PhysicsState;
    int32_t _index = -1;
    glm::vec3 _force{0.0f};  // accumulated acceleration to apply over the next step (m/s²)
    glm::vec3 _deltaV{0.0f}; // accumulated immediate velocity change (m/s)
    glm::vec3 _movePosition{0.0f};
    glm::quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
};
} // namespace engine
