// A sphere collider.
#pragma once
#include "engine/physics/Collider.h"

namespace engine
{
class TypeRegistry;

class SphereCollider final : public Collider
{
  public:
    static void Register(TypeRegistry& r);

    SphereCollider() : Collider(ColliderShape::Sphere) {}
    /// Local metres; scaled by the largest axis of the world scale.
    float radius = 0.5f;
};
} // namespace engine
