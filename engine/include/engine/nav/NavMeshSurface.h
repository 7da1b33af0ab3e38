// Walkable ground: a rectangle, or the shapes under an object, that the navigation mesh is baked from.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>
#include <string>

namespace engine
{
class TypeRegistry;

/// Marks walkable ground for the navigation mesh. By default a flat axis-aligned rectangle on the XZ
/// plane at the object's position plus `center` (its y is the ground height); with `collectShapes`
/// the drawn shapes of the object and its descendants instead, so a level's ground, ramps and the
/// boxes standing on it bake as they are drawn (flat tops walkable, anything steeper or taller than
/// a step blocks); an object with an enabled MeshCollider bakes as the collider's triangles instead
/// of its drawn shape. With `groundLayer` only the shapes on that layer are ground and the others
/// bake as obstacles where they stand within reach of it, so far scenery is left out. Several
/// surfaces bake into one mesh.
class NavMeshSurface : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Offset from the object's position, metres.
    glm::vec3 center{0.0f};
    /// Extent along x and z, metres.
    glm::vec2 size{10.0f, 10.0f};
    /// Bake the ShapeRenderers and MeshColliders below this object (read once, when the mesh is built)
    /// instead of the rectangle.
    bool collectShapes = false;
    /// With collectShapes: the layer of the walkable ground among the shapes (empty: every shape may
    /// be ground). The other shapes only block, and only those whose bounds come within the agent's
    /// radius of the ground's bounds bake at all.
    std::string groundLayer;

    /// The agent the mesh is baked for; across several surfaces the largest radius and height and
    /// the smallest slope and step win. Metres and degrees.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxSlope = 45.0f;
    float stepHeight = 0.4f;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
