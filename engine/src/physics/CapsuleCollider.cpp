// CapsuleCollider: its registration; the step and the queries handle its geometry.
#include "engine/physics/CapsuleCollider.h"
#include "ColliderFields.h"

namespace engine
{
void CapsuleCollider::Register(TypeRegistry& r)
{
    auto capsule = r.Component<CapsuleCollider>("CapsuleCollider");
    physics::ColliderFields(capsule)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}
} // namespace engine
