// Rigidbody: joining the physics system, forces and moves handed to the next fixed step.
#include "engine/physics/Rigidbody.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include <cmath>

namespace engine
{
namespace
{
bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Keeps the divisions in AddForce away from zero and negative masses. NaN fails the comparison too
// and becomes 1e-6.
float SafeMass(float mass)
{
    return mass > 1e-6f ? mass : 1e-6f;
}
} // namespace

void Rigidbody::OnEnable()
{
    world().GetSystem<PhysicsSystem>().AddBody(*this);
}

// The system is looked up with FindSystem and checked for null, so disabling does nothing when
// there is no physics system to leave.
void Rigidbody::OnDisable()
{
    if (auto* system = world().FindSystem<PhysicsSystem>()) system->RemoveBody(*this);
}

// Calls add up in two sums: `_force` holds acceleration despite its name, and `_deltaV` holds a
// change of velocity. Mass is divided out here, so changing it later doesn't alter what is already
// stored. With mass 2 and a force of 10, Force adds 5 to `_force`, Acceleration adds 10 to it, and
// Impulse adds 5 to `_deltaV`.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode)
{
    if (!IsFinite(force))
    {
        world().log.LogWarning("Rigidbody.AddForce on '" + name() + "' ignored: the force is not finite");
        return;
    }
    switch (mode)
    {
    case ForceMode::Force:
        _force += force / SafeMass(mass);
        break;
    case ForceMode::Acceleration:
        _force += force;
        break;
    case ForceMode::Impulse:
        _deltaV += force / SafeMass(mass);
        break;
    case ForceMode::VelocityChange:
        _deltaV += force;
        break;
    }
}

// Only records the target; FixedStep applies moves first, before it syncs shapes to Bullet. A
// later call replaces the earlier target, while a non-finite one is dropped and leaves it
// standing.
void Rigidbody::MovePosition(glm::vec3 p)
{
    if (!IsFinite(p)) return;
    _movePosition = p;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(glm::quat q)
{
    // A quaternion of almost no length has no rotation to recover by normalizing.
    if (!std::isfinite(q.w) || !IsFinite(glm::vec3(q.x, q.y, q.z)) || glm::length(q) < 1e-6f) return;
    _moveRotation = glm::normalize(q);
    _hasMoveRotation = true;
}

// Reads the transform, so a target stored by MovePosition doesn't show here until a step has
// applied it.
glm::vec3 Rigidbody::position() const
{
    return transform()->position();
}
glm::quat Rigidbody::rotation() const
{
    return transform()->rotation();
}

void Rigidbody::Register(TypeRegistry& r)
{
    r.Enum<ForceMode>("ForceMode",
                      {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
    r.Enum<RigidbodyInterpolation>("RigidbodyInterpolation",
                                   {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
    // The values are bits that combine: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 16 +
    // 32 + 64 = 112, and FreezeAll is 14 + 112 = 126.
    r.Enum<RigidbodyConstraints>("RigidbodyConstraints", {{"None", 0},
                                                          {"FreezePositionX", 2},
                                                          {"FreezePositionY", 4},
                                                          {"FreezePositionZ", 8},
                                                          {"FreezeRotationX", 16},
                                                          {"FreezeRotationY", 32},
                                                          {"FreezeRotationZ", 64},
                                                          {"FreezePosition", 14},
                                                          {"FreezeRotation", 112},
                                                          {"FreezeAll", 126}});
    // Stored forces and move targets are not registered as fields here.
    r.Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("interpolation", &Rigidbody::interpolation)
        .Field("constraints", &Rigidbody::constraints)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
}
} // namespace engine
