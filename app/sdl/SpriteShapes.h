// The HUD's named sprites as flat shapes: the painter has no bitmaps, so a star, a gem or a speaker is a
// few polygons laid into the image's rect, in the image's colour.
#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace sdlfront
{
/// One filled polygon of a sprite, in units of its rect (0..1, y down). The polygon is star-shaped
/// around the mean of its points, so a fan from there fills it.
struct SpritePolygon
{
    std::vector<glm::vec2> points;
    /// Colour shift: 0 the image's colour, towards white when positive, towards black when negative.
    float tone = 0.0f;
};

/// The polygons of a sprite in drawing order, or null for a name without a shape (drawn as its rect).
const std::vector<SpritePolygon>* SpriteShape(std::string_view name);
} // namespace sdlfront
