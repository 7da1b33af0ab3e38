// A capsule collider along one local axis.
#pragma once
#include "engine/physics/Collider.h"

namespace engine
{
class TypeRegistry;

class CapsuleCollider final : public Collider
{
  public:
    static void Register(TypeRegistry& r);

    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    /// Local metres; scaled by the largest world scale of the two axes across the capsule.
    float radius = 0.5f;
    /// Total length end to end including the caps, in local metres along `direction`.
    float height = 2.0f;
    /// Long axis: 0 = x, 1 = y (default), 2 = z; other values read as y.
    int direction = 1;
};
} // namespace engine
