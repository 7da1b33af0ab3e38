// An axis-aligned box collider in the object's space.
#pragma once
#include "engine/physics/Collider.h"

namespace engine
{
class TypeRegistry;

class BoxCollider final : public Collider
{
  public:
    static void Register(TypeRegistry& r);

    BoxCollider() : Collider(ColliderShape::Box) {}
    /// Edge lengths in local metres.
    glm::vec3 size{1.0f};
};
} // namespace engine
