// A box on the walkable ground that agents plan around.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;

/// A box cut out of the navigation mesh, centred on the object's position plus `center` and turned
/// with its yaw; agents keep their radius from it. Without carving it is ignored. The mesh is baked
/// again when a carving obstacle moves, so carving suits boxes that stay put or move rarely.
class NavMeshObstacle : public Component
{
  public:
    static void Register(TypeRegistry& r);

    glm::vec3 center{0.0f};
    /// Full extent in metres (x, y, z), before the object's scale.
    glm::vec3 size{1.0f};
    bool carving = true;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
