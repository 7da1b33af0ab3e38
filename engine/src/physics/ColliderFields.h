// Registration of the fields every collider shape inherits from Collider.
#pragma once
#include "engine/Registry.h"
#include "engine/physics/Collider.h"

namespace engine::physics
{
/// The fields every collider shares, declared on the base and listed on each shape.
template <class T> TypeBuilder<T>& ColliderFields(TypeBuilder<T>& b)
{
    return b.template Field<bool>("isTrigger", &Collider::isTrigger)
        .template Field<glm::vec3>("center", &Collider::center);
}
} // namespace engine::physics
