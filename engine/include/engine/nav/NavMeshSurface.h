// Walkable ground: a rectangle on the XZ plane that agents plan over.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;

/// A walkable axis-aligned rectangle on the XZ plane at the object's position plus `center`; its y is
/// the ground height. Several surfaces walk as their union.
class NavMeshSurface : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Offset from the object's position, metres.
    glm::vec3 center{0.0f};
    /// Extent along x and z, metres.
    glm::vec2 size{10.0f, 10.0f};

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
