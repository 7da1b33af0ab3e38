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
constexpr int kUnitShapeCount = 9; // the extrusion has no unit mesh of its own

/// An outline in x-y extruded along z from -0.5 to 0.5: front and back caps (ear-clipped, so concave
/// outlines work) and flat sides. Empty for fewer than three points or an outline without area.
std::vector<MeshVertex> ExtrudedMesh(const std::vector<glm::vec2>& outline);

/// The unit mesh of a shape (sizes as documented on engine::ShapeType): three vertices per triangle,
/// counter-clockwise seen from outside.
const std::vector<MeshVertex>& UnitMesh(engine::ShapeType shape);
/// The same shape cut coarsely, for shapes small on screen (boxes and planes are the same).
const std::vector<MeshVertex>& CoarseUnitMesh(engine::ShapeType shape);
/// Cut more coarsely still, for shapes a few pixels across.
const std::vector<MeshVertex>& TinyUnitMesh(engine::ShapeType shape);
} // namespace sdlfront
