// Registration of the physics components and their enums with the type registry.
#include "engine/Registry.h"
#include "engine/physics/Physics.h"

namespace engine
{
namespace
{
/// The fields every collider shares, declared on the base and listed on each shape.
template <class T> TypeBuilder<T>& ColliderFields(TypeBuilder<T>& b)
{
    return b.template Field<bool>("isTrigger", &Collider::isTrigger)
        .template Field<glm::vec3>("center", &Collider::center);
}
} // namespace

void RegisterPhysicsTypes(TypeRegistry& r)
{
    r.Enum<ForceMode>("ForceMode",
                      {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
    r.Enum<RigidbodyInterpolation>("RigidbodyInterpolation",
                                   {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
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
    auto box = r.Component<BoxCollider>("BoxCollider");
    ColliderFields(box).Field("size", &BoxCollider::size);
    auto sphere = r.Component<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Field("radius", &SphereCollider::radius);
    auto capsule = r.Component<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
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
