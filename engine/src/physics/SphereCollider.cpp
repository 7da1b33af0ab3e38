// SphereCollider: its registration; the step and the queries handle its geometry.
#include "engine/physics/SphereCollider.h"
#include "ColliderFields.h"

namespace engine
{
void SphereCollider::Register(TypeRegistry& r)
{
    auto sphere = r.Component<SphereCollider>("SphereCollider");
    physics::ColliderFields(sphere).Field("radius", &SphereCollider::radius);
}
} // namespace engine
