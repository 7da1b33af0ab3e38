// Mesh collider data: triangles of the drawn unit shapes, hulls by Bullet's hull computer, and the
// exact triangle tests behind ray and sphere queries.
#include "MeshData.h"
#include "engine/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace engine::physics
{
namespace
{
// Round shapes are cut this finely around their axis and along their profile: coarse next to a
// drawn mesh, and enough for a body to roll and rest on them.
constexpr int kSegments = 16;
// Steps per quarter turn for the sphere and capsule; the torus spends twice this number on its
// full circle.
constexpr int kArcSteps = 6;

// Collects triangles that share no points: each one appends its own three, so the indices simply
// count up.
struct Builder
{
    std::vector<glm::vec3> points;
    std::vector<int> tris;

    /// Adds a triangle turned so that its normal agrees with `outward`.
    void Add(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward)
    {
        const glm::vec3 n = glm::cross(b - a, c - a);
        // The length is twice the triangle's area. Lathe relies on this to drop the triangles that
        // collapse where a profile touches the axis.
        if (glm::length(n) < 1e-9f) return;
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        const int base = static_cast<int>(points.size());
        points.insert(points.end(), {a, b, c});
        tris.insert(tris.end(), {base, base + 1, base + 2});
    }
};

/// A profile point in the (radius, y) half-plane, listed counter-clockwise (bottom to top outside).
using Profile = std::vector<glm::vec2>;

// Turns a profile point about the y axis: angle 0 puts the radius along +x, a quarter turn along
// +z.
glm::vec3 Around(float angle, glm::vec2 v)
{
    return {std::cos(angle) * v.x, v.y, std::sin(angle) * v.x};
}

// Each profile segment becomes a band of kSegments quads, two triangles per quad. The cylinder's
// four points make three bands; half of each cap band collapses on the axis, which leaves 16 + 32
// + 16 = 64 triangles.
void Lathe(Builder& b, const Profile& profile)
{
    const float step = glm::two_pi<float>() / kSegments;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
    {
        const glm::vec2 lo = profile[k], hi = profile[k + 1];
        const glm::vec2 along = hi - lo;
        // A wall going straight up, along = (0, 2), gives (2, 0), which points away from the axis.
        const glm::vec2 out{along.y, -along.x}; // outward for a counter-clockwise profile
        for (int i = 0; i < kSegments; ++i)
        {
            const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
            const glm::vec3 outward = Around((a0 + a1) * 0.5f, out);
            const glm::vec3 p00 = Around(a0, lo), p10 = Around(a1, lo), p01 = Around(a0, hi),
                            p11 = Around(a1, hi);
            b.Add(p00, p10, p11, outward);
            b.Add(p00, p11, p01, outward);
        }
    }
}

Profile Arc(float radius, glm::vec2 center, float from, float to, int steps)
{
    Profile out;
    for (int i = 0; i <= steps; ++i)
    {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // Rounding can make the cosine at a quarter turn slightly negative; the clamp puts such a
        // point exactly on the axis, so the triangles there collapse fully and Add drops them.
        out.push_back({std::max(0.0f, center.x + std::cos(a) * radius), center.y + std::sin(a) * radius});
    }
    return out;
}

void Box(Builder& b, glm::vec3 half)
{
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
        {
            glm::vec3 n(0.0f);
            n[axis] = side;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 c[4];
            for (int k = 0; k < 4; ++k)
            {
                // The corners go round the face in (u, v) as (-, -), (+, -), (+, +), (-, +), so
                // the two triangles below share the diagonal from c[0] to c[2].
                c[k][axis] = side * half[axis];
                c[k][u] = (k == 1 || k == 2 ? 1.0f : -1.0f) * half[u];
                c[k][v] = (k >= 2 ? 1.0f : -1.0f) * half[v];
            }
            b.Add(c[0], c[1], c[2], n);
            b.Add(c[0], c[2], c[3], n);
        }
}

/// The outline in x-y extruded from z -0.5 to 0.5; the caps are fans, exact for convex outlines.
void Extrusion(Builder& b, const std::vector<glm::vec2>& outline)
{
    // Fewer than three points enclose no area, so the unit box stands in.
    if (outline.size() < 3)
    {
        Box(b, glm::vec3(0.5f));
        return;
    }
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const glm::vec2 mid = (p + q) * 0.5f;
        const glm::vec3 out(q.y - p.y, p.x - q.x, 0.0f);
        // Which way is out depends on the outline's winding: away from its centre either way.
        glm::vec2 centre(0.0f);
        for (glm::vec2 o : outline)
            centre += o / static_cast<float>(outline.size());
        // For the unit square's edge from (0, 0) to (1, 0), out is (0, -1) and mid - centre is (0,
        // -0.5); the dot product is 0.5, so out is kept.
        const glm::vec3 away = glm::dot(glm::vec2(out), mid - centre) >= 0.0f ? out : -out;
        b.Add({p, -0.5f}, {q, -0.5f}, {q, 0.5f}, away);
        b.Add({p, -0.5f}, {q, 0.5f}, {p, 0.5f}, away);
        // The first and last edges touch outline[0] and would give flat fan triangles, so n points
        // make n - 2 triangles per cap. The sign of z doubles as the cap's outward direction.
        if (i >= 1 && i + 1 < outline.size())
            for (float z : {-0.5f, 0.5f})
                b.Add({outline[0], z}, {outline[i], z}, {outline[i + 1], z}, {0, 0, z});
    }
}

/// The drawn unit shape of a renderer (sizes as ShapeType documents), before its size.
void UnitShape(Builder& b, const ShapeRenderer& r)
{
    const float pi = glm::pi<float>();
    switch (r.shape)
    {
    case ShapeType::Box:
    // Rounded boxes get the same sharp corners as plain ones.
    case ShapeType::RoundedBox:
        Box(b, glm::vec3(0.5f));
        break;
    case ShapeType::Sphere:
        Lathe(b, Arc(0.5f, {0, 0}, -pi / 2, pi / 2, kArcSteps * 2));
        break;
    case ShapeType::Capsule:
    {
        Profile p = Arc(0.5f, {0, -0.5f}, -pi / 2, 0, kArcSteps);
        const Profile top = Arc(0.5f, {0, 0.5f}, 0, pi / 2, kArcSteps);
        // Joining the two quarter arcs leaves a segment from (0.5, -0.5) to (0.5, 0.5), which
        // Lathe turns into the straight wall. The capsule is 2 units tall in all.
        p.insert(p.end(), top.begin(), top.end());
        Lathe(b, p);
        break;
    }
    case ShapeType::Cylinder:
        Lathe(b, {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}});
        break;
    case ShapeType::Cone:
        Lathe(b, {{0, -1}, {0.5f, -1}, {0, 1}});
        break;
    case ShapeType::Torus:
        // The circle runs from -pi to pi and so closes on itself; it covers radii from 0.35 - 0.15
        // = 0.2 to 0.5, which leaves the hole open.
        Lathe(b, Arc(0.15f, {0.35f, 0}, -pi, pi, kArcSteps * 2));
        break;
    case ShapeType::Plane:
        b.Add({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {0, 1, 0});
        b.Add({-5, 0, -5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
        break;
    case ShapeType::Extrusion:
        Extrusion(b, r.outline);
        break;
    }
}

/// Bullet's hull of the points, its faces cut into fans wound outwards.
void Hull(LocalMesh& m)
{
    // With fewer than four points both hull lists stay empty.
    if (m.points.size() < 4) return;
    btConvexHullComputer hull;
    // The two zeros turn off Bullet's shrinking, so the hull reaches the outermost points.
    hull.compute(&m.points[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(m.points.size()), 0.0f,
                 0.0f);
    for (int i = 0; i < hull.vertices.size(); ++i)
        m.hullPoints.push_back({hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()});
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        // Each face is a loop of edges, counter-clockwise seen from outside.
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const int a = first->getSourceVertex();
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        // Fans the face from its first vertex: a loop a, b, c, d gives (a, b, c) and (a, c, d),
        // and stops at the edge that returns to a. The guard bounds the walk by the vertex count.
        for (int guard = 0; e->getTargetVertex() != a && guard < hull.vertices.size(); ++guard)
        {
            m.hullTris.insert(m.hullTris.end(), {a, e->getSourceVertex(), e->getTargetVertex()});
            e = e->getNextEdgeOfFace();
        }
    }
    // Flat point sets have a hull of two faces back to back; keep both, each facing away.
    glm::vec3 centre(0.0f);
    for (glm::vec3 p : m.hullPoints)
        centre += p / static_cast<float>(m.hullPoints.size());
    for (std::size_t i = 0; i + 2 < m.hullTris.size(); i += 3)
    {
        const glm::vec3 a = m.hullPoints[static_cast<std::size_t>(m.hullTris[i])];
        const glm::vec3 b = m.hullPoints[static_cast<std::size_t>(m.hullTris[i + 1])];
        const glm::vec3 c = m.hullPoints[static_cast<std::size_t>(m.hullTris[i + 2])];
        // A normal that points towards the centre means the triangle is wound inwards, and
        // swapping two corners turns it. InsideHull depends on outward winding.
        if (glm::dot(glm::cross(b - a, c - a), a - centre) < 0.0f)
            std::swap(m.hullTris[i + 1], m.hullTris[i + 2]);
    }
}

// Folds bytes into a running hash, so the result depends on their order. Zero bytes leave h
// unchanged and data unread, which covers empty vectors. The multiplication wraps, as unsigned
// arithmetic allows.
uint64_t Mix(uint64_t h, const void* data, std::size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

/// What the mesh is built from; a change builds it again.
uint64_t SourceKey(const MeshCollider& c, const ShapeRenderer* r)
{
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, &c.center, sizeof(c.center));
    h = Mix(h, c.vertices.data(), c.vertices.size() * sizeof(glm::vec3));
    h = Mix(h, c.triangles.data(), c.triangles.size() * sizeof(int));
    // The lengths mark where one list ends and the next begins: one vertex takes as many bytes as
    // three 4-byte indices, so the contents alone could run together alike.
    const std::size_t sizes[2] = {c.vertices.size(), c.triangles.size()};
    h = Mix(h, sizes, sizeof(sizes));
    // Follows the choice in Build, where the renderer counts only without authored vertices.
    // Anything new that Build reads must be mixed in here too, or a change to it would leave the
    // old mesh in use. The convex flag is absent because Build makes both triangles and hull.
    if (c.vertices.empty() && r)
    {
        h = Mix(h, &r->shape, sizeof(r->shape));
        h = Mix(h, &r->size, sizeof(r->size));
        h = Mix(h, r->outline.data(), r->outline.size() * sizeof(glm::vec2));
    }
    return h;
}

// Authored vertices win over the drawn shape; with neither, the mesh stays empty. The order
// matters: size first, then the centre offset, then bounds and hull, which must see the final
// points.
std::shared_ptr<LocalMesh> Build(const MeshCollider& c, const ShapeRenderer* r)
{
    auto m = std::make_shared<LocalMesh>();
    if (!c.vertices.empty())
    {
        // Points that no triangle uses are kept as well and count towards the bounds and the hull.
        m->points = c.vertices;
        const int n = static_cast<int>(c.vertices.size());
        for (std::size_t i = 0; i + 2 < c.triangles.size(); i += 3)
        {
            const int a = c.triangles[i], b = c.triangles[i + 1], d = c.triangles[i + 2];
            // One index out of range drops the whole triangle; one or two left-over indices at the
            // end are ignored by the loop condition.
            if (a >= 0 && a < n && b >= 0 && b < n && d >= 0 && d < n)
                m->tris.insert(m->tris.end(), {a, b, d});
        }
    }
    else if (r)
    {
        Builder b;
        UnitShape(b, *r);
        // Scaling before the offset below keeps the collider's centre independent of the
        // renderer's size.
        for (glm::vec3& p : b.points)
            p *= r->size;
        m->points = std::move(b.points);
        m->tris = std::move(b.tris);
    }
    for (glm::vec3& p : m->points)
        p += c.center;
    // Leaves before points[0] is read; the bounds of an empty mesh stay at zero.
    if (m->points.empty()) return m;
    m->lo = m->hi = m->points[0];
    for (glm::vec3 p : m->points)
    {
        m->lo = glm::min(m->lo, p);
        m->hi = glm::max(m->hi, p);
    }
    Hull(*m);
    return m;
}

float DistanceToTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    // The closest point by Voronoi regions of the triangle (Ericson, Real-Time Collision Detection).
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return glm::distance(p, a);
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return glm::distance(p, b);
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the quotient is the fraction along the edge. With a
    // at the origin, b = (1, 0, 0), c = (0, 1, 0) and p = (0.5, -1, 0), d1 = 0.5 and d3 = -0.5
    // give 0.5 and a distance of 1.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return glm::distance(p, a + ab * (d1 / (d1 - d3)));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return glm::distance(p, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return glm::distance(p, a + ac * (d2 / (d2 - d6)));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return glm::distance(p, b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))));
    // Only the inside of the face remains. For the same triangle and p = (0.25, 0.25, 2), va = 0.5
    // and vb = vc = 0.25, so the closest point is (0.25, 0.25, 0) and the distance 2.
    const float denom = 1.0f / (va + vb + vc);
    return glm::distance(p, a + ab * (vb * denom) + ac * (vc * denom));
}

// Scales the corners on the fly, so the stored mesh is independent of the object's scale and need
// not be rebuilt when that changes.
template <class F> void ForEachFace(const Faces& f, glm::vec3 scale, F visit)
{
    for (std::size_t i = 0; i + 2 < f.tris.size(); i += 3)
        visit(f.points[static_cast<std::size_t>(f.tris[i])] * scale,
              f.points[static_cast<std::size_t>(f.tris[i + 1])] * scale,
              f.points[static_cast<std::size_t>(f.tris[i + 2])] * scale);
}

// A point is inside when it lies in front of no face plane; a point exactly on a plane counts as
// inside. Only the sign matters, so the normals are not normalized. Plain triangles need not
// enclose anything and report false.
bool InsideHull(const Faces& f, glm::vec3 scale, glm::vec3 p)
{
    if (!f.hull || f.tris.empty()) return false;
    bool inside = true;
    ForEachFace(f, scale,
                [&](glm::vec3 a, glm::vec3 b, glm::vec3 c)
                {
                    const glm::vec3 n = glm::cross(b - a, c - a);
                    if (glm::dot(n, p - a) > 0.0f) inside = false;
                });
    return inside;
}
} // namespace

// Caches the mesh on the collider even though it is const. A rebuild stores a new LocalMesh
// instead of editing the old one, so callers still holding the earlier pointer keep consistent
// data. Each call hashes the whole source, so its cost grows with the vertex and index counts.
std::shared_ptr<const LocalMesh> MeshOf(const MeshCollider& c)
{
    const ShapeRenderer* r = c.vertices.empty() ? c.GetComponent<ShapeRenderer>() : nullptr;
    const uint64_t key = SourceKey(c, r);
    if (!c._mesh || key != c._meshKey)
    {
        c._mesh = Build(c, r);
        c._meshKey = key;
    }
    return c._mesh;
}

// The result refers to the vectors inside m, so the mesh must outlive it; callers should hold the
// pointer from MeshOf for as long as they use the faces.
Faces FacesOf(const LocalMesh& m, bool hull)
{
    // Points without triangles can only collide as their hull.
    if (hull || m.tris.empty()) return {m.hullPoints, m.hullTris, true};
    return {m.points, m.tris, false};
}

// Tests each face and keeps the nearest hit. On a miss neither tHit nor normal is written.
bool RayCastFaces(const Faces& f, glm::vec3 scale, glm::vec3 o, glm::vec3 d, float maxDistance, float& tHit,
                  glm::vec3& normal)
{
    if (InsideHull(f, scale, o)) return false;
    float best = std::numeric_limits<float>::infinity();
    ForEachFace(f, scale,
                [&](glm::vec3 a, glm::vec3 b, glm::vec3 c)
                {
                    // Möller-Trumbore, both faces.
                    const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
                    const float det = glm::dot(e1, p);
                    // A determinant near zero means the ray runs parallel to the face or the face
                    // has no area; leaving here avoids dividing by it.
                    if (std::abs(det) < 1e-12f) return;
                    const float inv = 1.0f / det;
                    const glm::vec3 s = o - a;
                    const float u = glm::dot(s, p) * inv;
                    if (u < 0.0f || u > 1.0f) return;
                    const glm::vec3 q = glm::cross(s, e1);
                    const float v = glm::dot(d, q) * inv;
                    // u and v are the weights of b and c; the hit is within the triangle when
                    // neither is negative and their sum is at most 1.
                    if (v < 0.0f || u + v > 1.0f) return;
                    const float t = glm::dot(e2, q) * inv;
                    // On equal distances the earlier face keeps the hit.
                    if (t < 0.0f || t > maxDistance || t >= best) return;
                    best = t;
                    const glm::vec3 n = glm::normalize(glm::cross(e1, e2));
                    // Faces can be hit from behind, so the normal is turned against the ray.
                    normal = glm::dot(n, d) > 0.0f ? -n : n;
                });
    if (!std::isfinite(best)) return false;
    tHit = best;
    return true;
}

bool SphereTouchesFaces(const Faces& f, glm::vec3 scale, glm::vec3 center, float radius)
{
    // A sphere deep inside a hull touches no face: with radius 1 in the middle of a cube of half
    // extent 5, the nearest face is 5 away.
    if (InsideHull(f, scale, center)) return true;
    bool touches = false;
    ForEachFace(f, scale,
                [&](glm::vec3 a, glm::vec3 b, glm::vec3 c)
                {
                    // ForEachFace can't stop early, so the flag skips the remaining distance
                    // computations. Exact contact counts as touching.
                    if (!touches && DistanceToTriangle(center, a, b, c) <= radius) touches = true;
                });
    return touches;
}
} // namespace engine::physics
