// Triangle meshes of the engine's unit shapes, built once, for the flat-shaded renderer.
#pragma once
#include "engine/render/ShapeRenderer.h"
#include <glm/glm.hpp>
#include <vector>

namespace sdlfront
{
/// Three corners, counter-clockwise seen from outside (the right-hand normal points outwards).
struct Triangle
{
    glm::vec3 a, b, c;
};

/// The unit mesh of a shape (sizes as documented on engine::ShapeType). Large flat faces are split
/// into a grid so that depth sorting and near-plane clipping stay close to right.
const std::vector<Triangle>& UnitMesh(engine::ShapeType shape);
} // namespace sdlfront
