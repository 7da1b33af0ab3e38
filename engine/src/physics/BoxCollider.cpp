// BoxCollider: its registration; the step and the queries handle its geometry.
#include "engine/physics/BoxCollider.h"
#include "ColliderFields.h"

namespace engine
{
void BoxCollider::Register(TypeRegistry& r)
{
    auto box = r.Component<BoxCollider>("BoxCollider");
    physics::ColliderFields(box).Field("size", &BoxCollider::size);
}
} // namespace engine
