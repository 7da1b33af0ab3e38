// Unit meshes: a box of side 1, a sphere of diameter 1, a capsule and a cylinder of diameter 1 and height
// 2 along y, a plane of 10 x 10 facing +y.
#include "sdl/ShapeMeshes.h"
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sdlfront
{
namespace
{
constexpr int kSegments = 16; // around the y axis
constexpr int kRings = 8;     // pole to pole of a sphere

void Quad(std::vector<Triangle>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d)
{
    out.push_back({a, b, c});
    out.push_back({a, c, d});
}

/// A grid of cells on one face: origin corner `o`, edges `u` and `v` (u x v is the outward normal).
void Grid(std::vector<Triangle>& out, glm::vec3 o, glm::vec3 u, glm::vec3 v, int cells)
{
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
        {
            const float s0 = static_cast<float>(i) / cells, s1 = static_cast<float>(i + 1) / cells;
            const float t0 = static_cast<float>(j) / cells, t1 = static_cast<float>(j + 1) / cells;
            Quad(out, o + u * s0 + v * t0, o + u * s1 + v * t0, o + u * s1 + v * t1, o + u * s0 + v * t1);
        }
}

std::vector<Triangle> Box()
{
    std::vector<Triangle> out;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each face as origin corner and two edges whose cross product points out of the box.
    Grid(out, {-0.5f, -0.5f, 0.5f}, x, y, 2);  // +z
    Grid(out, {0.5f, -0.5f, -0.5f}, -x, y, 2); // -z
    Grid(out, {0.5f, -0.5f, 0.5f}, -z, y, 2);  // +x
    Grid(out, {-0.5f, -0.5f, -0.5f}, z, y, 2); // -x
    Grid(out, {-0.5f, 0.5f, 0.5f}, x, -z, 2);  // +y
    Grid(out, {-0.5f, -0.5f, -0.5f}, x, z, 2); // -y
    return out;
}

glm::vec3 Around(float angle, float radius, float y)
{
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

/// A surface of revolution from a profile of (radius, y) points running from the bottom to the top.
std::vector<Triangle> Lathe(const std::vector<glm::vec2>& profile)
{
    std::vector<Triangle> out;
    const float step = glm::two_pi<float>() / kSegments;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
        for (int i = 0; i < kSegments; ++i)
        {
            // Angles run clockwise seen from +y so that the quads face outwards.
            const float a0 = -step * static_cast<float>(i), a1 = -step * static_cast<float>(i + 1);
            const glm::vec2 lo = profile[k], hi = profile[k + 1];
            const glm::vec3 p00 = Around(a0, lo.x, lo.y), p10 = Around(a1, lo.x, lo.y);
            const glm::vec3 p01 = Around(a0, hi.x, hi.y), p11 = Around(a1, hi.x, hi.y);
            if (lo.x > 0.0f) out.push_back({p00, p10, p11});
            if (hi.x > 0.0f) out.push_back({p00, p11, p01});
        }
    return out;
}

std::vector<glm::vec2> Arc(float radius, float centerY, float from, float to, int steps)
{
    std::vector<glm::vec2> out;
    for (int i = 0; i <= steps; ++i)
    {
        const float a = from + (to - from) * static_cast<float>(i) / steps;
        out.push_back({std::max(0.0f, std::cos(a) * radius), centerY + std::sin(a) * radius});
    }
    return out;
}

std::vector<Triangle> Sphere()
{
    return Lathe(Arc(0.5f, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), kRings));
}

std::vector<Triangle> Capsule()
{
    std::vector<glm::vec2> profile = Arc(0.5f, -0.5f, -glm::half_pi<float>(), 0.0f, kRings / 2);
    const std::vector<glm::vec2> top = Arc(0.5f, 0.5f, 0.0f, glm::half_pi<float>(), kRings / 2);
    profile.insert(profile.end(), top.begin(), top.end());
    return Lathe(profile);
}

std::vector<Triangle> Cylinder()
{
    return Lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
}

std::vector<Triangle> Plane()
{
    std::vector<Triangle> out;
    Grid(out, {-5.0f, 0.0f, 5.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f}, 8);
    return out;
}
} // namespace

const std::vector<Triangle>& UnitMesh(engine::ShapeType shape)
{
    static const std::array<std::vector<Triangle>, 5> meshes = {Box(), Sphere(), Capsule(), Cylinder(),
                                                                Plane()};
    const auto i = static_cast<std::size_t>(shape);
    return meshes[i < meshes.size() ? i : 0];
}
} // namespace sdlfront
