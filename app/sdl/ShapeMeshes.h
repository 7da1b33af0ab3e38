// Triangle meshes of the engine's unit shapes with their normals, built once and uploaded by the renderer.
#pragma once
#include "engine/render/ShapeRenderer.h"
#include <glm/glm.hpp>
#include <vector>

namespace sdlfront
{
struct MeshVertex
{
    glm::vec3 position;
    /// Unit length, pointing out of the shape; rounded surfaces share it across faces (smooth shading).
    glm::vec3 normal;
};

/// The number of engine::ShapeType entries, each with a unit mesh.
constexpr int kUnitShapeCount = 8;

/// The unit mesh of a shape (sizes as documented on engine::ShapeType): three vertices per triangle,
/// counter-clockwise seen from outside.
const std::vector<MeshVertex>& UnitMesh(engine::ShapeType shape);
} // namespace sdlfront
