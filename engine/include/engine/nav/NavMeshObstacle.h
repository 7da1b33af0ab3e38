// A box on the walkable ground that agents plan around.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;

/// A box that agents plan around, centred on the object's position plus `center` and turned with its
/// yaw. Without carving it is ignored by planning.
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
