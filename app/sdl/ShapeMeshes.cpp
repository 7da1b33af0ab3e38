// Unit meshes: a box of side 1, a sphere of diameter 1, a capsule and a cylinder of diameter 1 and height
// 2 along y, a plane of 10 x 10 facing +y. Round shapes are surfaces of revolution of a profile.
#include "sdl/ShapeMeshes.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sdlfront
{
namespace
{
/// How finely round shapes are cut: near ones finely, far ones coarsely (their pixels cannot tell).
struct Detail
{
    int segments;            // around the y axis
    int rings;               // pole to pole of a sphere
    std::vector<float> cuts; // across a rounded box's face, crowded into its rounded band
};
const Detail kFine{24, 12, {-0.5f, -0.47f, -0.43f, -0.4f, 0.4f, 0.43f, 0.47f, 0.5f}};
const Detail kCoarse{12, 6, {-0.5f, -0.44f, -0.4f, 0.4f, 0.44f, 0.5f}};
const Detail kTiny{8, 4, {-0.5f, -0.4f, 0.4f, 0.5f}};

void Quad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n)
{
    for (glm::vec3 p : {a, b, c, a, c, d})
        out.push_back({p, n});
}

std::vector<MeshVertex> Box()
{
    std::vector<MeshVertex> out;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each face as origin corner and two edges whose cross product points out of the box.
    const glm::vec3 faces[6][3] = {{{-0.5f, -0.5f, 0.5f}, x, y}, {{0.5f, -0.5f, -0.5f}, -x, y},
                                   {{0.5f, -0.5f, 0.5f}, -z, y}, {{-0.5f, -0.5f, -0.5f}, z, y},
                                   {{-0.5f, 0.5f, 0.5f}, x, -z}, {{-0.5f, -0.5f, -0.5f}, x, z}};
    for (const auto& f : faces)
        Quad(out, f[0], f[0] + f[1], f[0] + f[1] + f[2], f[0] + f[2], glm::normalize(glm::cross(f[1], f[2])));
    return out;
}

/// A point of a profile in the (radius, y) half-plane with the profile's outward normal there.
struct Ring
{
    glm::vec2 at;
    glm::vec2 normal;
};

glm::vec3 Around(float angle, glm::vec2 v)
{
    return {std::cos(angle) * v.x, v.y, std::sin(angle) * v.x};
}

/// Surfaces of revolution: each strip runs along the outline counter-clockwise (bottom to top on the
/// outside), and consecutive rings of a strip are joined; strips meet in hard edges.
std::vector<MeshVertex> Lathe(const std::vector<std::vector<Ring>>& strips, int kSegments)
{
    std::vector<MeshVertex> out;
    const float step = glm::two_pi<float>() / kSegments;
    for (const std::vector<Ring>& strip : strips)
        for (std::size_t k = 0; k + 1 < strip.size(); ++k)
            for (int i = 0; i < kSegments; ++i)
            {
                // Angles run clockwise seen from +y so that the quads face outwards.
                const float a0 = -step * static_cast<float>(i), a1 = -step * static_cast<float>(i + 1);
                const Ring lo = strip[k], hi = strip[k + 1];
                const MeshVertex p00{Around(a0, lo.at), Around(a0, lo.normal)};
                const MeshVertex p10{Around(a1, lo.at), Around(a1, lo.normal)};
                const MeshVertex p01{Around(a0, hi.at), Around(a0, hi.normal)};
                const MeshVertex p11{Around(a1, hi.at), Around(a1, hi.normal)};
                if (lo.at.x > 0.0f) out.insert(out.end(), {p00, p10, p11});
                if (hi.at.x > 0.0f) out.insert(out.end(), {p00, p11, p01});
            }
    return out;
}

/// An arc of a circle around (0, centerY) from angle `from` to `to` (radians, counter-clockwise).
std::vector<Ring> Arc(float radius, glm::vec2 center, float from, float to, int steps)
{
    std::vector<Ring> out;
    for (int i = 0; i <= steps; ++i)
    {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n(std::cos(a), std::sin(a));
        out.push_back({{std::max(0.0f, center.x + n.x * radius), center.y + n.y * radius}, n});
    }
    return out;
}

std::vector<MeshVertex> Sphere(const Detail& d)
{
    return Lathe({Arc(0.5f, {0.0f, 0.0f}, -glm::half_pi<float>(), glm::half_pi<float>(), d.rings)},
                 d.segments);
}

std::vector<MeshVertex> Capsule(const Detail& d)
{
    std::vector<Ring> profile = Arc(0.5f, {0.0f, -0.5f}, -glm::half_pi<float>(), 0.0f, d.rings / 2);
    const std::vector<Ring> top = Arc(0.5f, {0.0f, 0.5f}, 0.0f, glm::half_pi<float>(), d.rings / 2);
    profile.insert(profile.end(), top.begin(), top.end());
    return Lathe({profile}, d.segments);
}

std::vector<MeshVertex> Cylinder(const Detail& d)
{
    const glm::vec2 down(0, -1), up(0, 1), out(1, 0);
    return Lathe({{{{0.0f, -1.0f}, down}, {{0.5f, -1.0f}, down}},
                  {{{0.5f, -1.0f}, out}, {{0.5f, 1.0f}, out}},
                  {{{0.5f, 1.0f}, up}, {{0.0f, 1.0f}, up}}},
                 d.segments);
}

std::vector<MeshVertex> Cone(const Detail& d)
{
    const glm::vec2 side = glm::normalize(glm::vec2(2.0f, 0.5f)); // radius 0.5 over a height of 2
    return Lathe(
        {{{{0.0f, -1.0f}, {0, -1}}, {{0.5f, -1.0f}, {0, -1}}}, {{{0.5f, -1.0f}, side}, {{0.0f, 1.0f}, side}}},
        d.segments);
}

std::vector<MeshVertex> Torus(const Detail& d)
{
    return Lathe({Arc(0.15f, {0.35f, 0.0f}, -glm::pi<float>(), glm::pi<float>(), d.rings + 8)}, d.segments);
}

/// A box whose edges and corners are rounded by kRound: each point of a finely cut cube is pulled onto
/// the surface that lies kRound outside a smaller box.
std::vector<MeshVertex> RoundedBox(const Detail& d)
{
    constexpr float kRound = 0.1f, kInner = 0.5f - kRound;
    // Cuts crowd into the rounded band so that its curve is smooth and the flat part stays two triangles.
    const std::vector<float>& cuts = d.cuts;
    const int n = static_cast<int>(cuts.size());
    auto pull = [&](glm::vec3 p)
    {
        const glm::vec3 q = glm::clamp(p, glm::vec3(-kInner), glm::vec3(kInner));
        const glm::vec3 normal = glm::normalize(p - q);
        return MeshVertex{q + normal * kRound, normal};
    };
    std::vector<MeshVertex> out;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const glm::vec3 faces[6][3] = {{{0, 0, 0.5f}, x, y},  {{0, 0, -0.5f}, -x, y}, {{0.5f, 0, 0}, -z, y},
                                   {{-0.5f, 0, 0}, z, y}, {{0, 0.5f, 0}, x, -z},  {{0, -0.5f, 0}, x, z}};
    for (const auto& f : faces)
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j + 1 < n; ++j)
            {
                auto at = [&](int a, int b) { return pull(f[0] + f[1] * cuts[a] + f[2] * cuts[b]); };
                const MeshVertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), e = at(i, j + 1);
                out.insert(out.end(), {a, b, c, a, c, e});
            }
    return out;
}

std::vector<MeshVertex> Plane()
{
    std::vector<MeshVertex> out;
    Quad(out, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, -5.0f}, {0, 1, 0});
    return out;
}
} // namespace

namespace
{
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

/// Triangles of a counter-clockwise simple polygon by ear clipping, as index triples.
std::vector<std::size_t> EarClip(const std::vector<glm::vec2>& poly)
{
    std::vector<std::size_t> left(poly.size()), out;
    for (std::size_t i = 0; i < poly.size(); ++i)
        left[i] = i;
    // Each pass removes one ear; a polygon that is not simple may have none, and then the rest is dropped.
    for (std::size_t guard = 0; left.size() > 3 && guard < poly.size() * poly.size(); ++guard)
    {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i)
        {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
            const glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross(a, b, c) <= 1e-9f) continue; // reflex or flat corner
            bool empty = true;
            for (std::size_t k : left)
                if (k != ia && k != ib && k != ic && Inside(poly[k], a, b, c)) empty = false;
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}
} // namespace

std::vector<MeshVertex> ExtrudedMesh(const std::vector<glm::vec2>& outline)
{
    std::vector<MeshVertex> out;
    if (outline.size() < 3) return out;
    std::vector<glm::vec2> poly = outline;
    float area = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i)
        area += Cross({0, 0}, poly[i], poly[(i + 1) % poly.size()]);
    if (!(std::abs(area) > 1e-8f)) return out;
    if (area < 0.0f) std::reverse(poly.begin(), poly.end());
    const std::vector<std::size_t> caps = EarClip(poly);
    for (std::size_t i = 0; i + 2 < caps.size(); i += 3)
    {
        const glm::vec2 a = poly[caps[i]], b = poly[caps[i + 1]], c = poly[caps[i + 2]];
        out.insert(out.end(), {{{a, 0.5f}, {0, 0, 1}}, {{b, 0.5f}, {0, 0, 1}}, {{c, 0.5f}, {0, 0, 1}}});
        out.insert(out.end(), {{{a, -0.5f}, {0, 0, -1}}, {{c, -0.5f}, {0, 0, -1}}, {{b, -0.5f}, {0, 0, -1}}});
    }
    for (std::size_t i = 0; i < poly.size(); ++i)
    {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const glm::vec2 d = b - a;
        if (!(glm::length(d) > 1e-6f)) continue;
        const glm::vec3 n = glm::normalize(glm::vec3(d.y, -d.x, 0.0f));
        Quad(out, {a, -0.5f}, {b, -0.5f}, {b, 0.5f}, {a, 0.5f}, n);
    }
    return out;
}

const std::vector<MeshVertex>& UnitMesh(engine::ShapeType shape)
{
    static const std::array<std::vector<MeshVertex>, kUnitShapeCount> meshes = {
        Box(),           Sphere(kFine), Capsule(kFine),
        Cylinder(kFine), Plane(),       RoundedBox(kFine),
        Cone(kFine),     Torus(kFine),  {}};
    const auto i = static_cast<std::size_t>(shape);
    return meshes[i < meshes.size() ? i : 0];
}

const std::vector<MeshVertex>& CoarseUnitMesh(engine::ShapeType shape)
{
    static const std::array<std::vector<MeshVertex>, kUnitShapeCount> meshes = {
        Box(),   Sphere(kCoarse),     Capsule(kCoarse), Cylinder(kCoarse),
        Plane(), RoundedBox(kCoarse), Cone(kCoarse),    Torus(kCoarse),
        {}};
    const auto i = static_cast<std::size_t>(shape);
    return meshes[i < meshes.size() ? i : 0];
}

const std::vector<MeshVertex>& TinyUnitMesh(engine::ShapeType shape)
{
    static const std::array<std::vector<MeshVertex>, kUnitShapeCount> meshes = {
        Box(),           Sphere(kTiny), Capsule(kTiny),
        Cylinder(kTiny), Plane(),       RoundedBox(kTiny),
        Cone(kTiny),     Torus(kTiny),  {}};
    const auto i = static_cast<std::size_t>(shape);
    return meshes[i < meshes.size() ? i : 0];
}
} // namespace sdlfront
