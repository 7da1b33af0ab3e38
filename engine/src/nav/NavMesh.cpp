// NavMeshSystem: gathering the walkable ground and baking it when it changed.
#include "engine/nav/NavMesh.h"
#include "NavMath.h"
#include "NavMeshDetour.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/ShapeRenderer.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace engine
{
namespace
{
// Search nodes of the mesh query: enough for the longest way across a level.
constexpr int kQueryNodes = 4096;

// The w of 1 makes the translation count, so p moves as a point and not as a direction. The
// resulting w is dropped without a divide, which suits affine matrices only.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p)
{
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Adds a triangle turned so that its normal points away from `inside` (Recast reads walkable
// triangles by their upward normal, so outward faces must face out).
void AddOutward(nav::Geometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside)
{
    // The normal is compared with the way from `inside` to the triangle's centroid. A negative dot
    // means it faces inward, and swapping two corners reverses it. As the points are already
    // transformed, a mirroring negative scale still comes out facing outward.
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
    g.AddTriangle(a, b, c);
}

// A prism of `sides` around the local y axis, radius and half height in local units.
void AddPrism(nav::Geometry& g, const glm::mat4& m, int sides, glm::vec3 half)
{
    const glm::vec3 inside = Apply(m, glm::vec3(0.0f));
    const glm::vec3 top = Apply(m, {0, half.y, 0}), bottom = Apply(m, {0, -half.y, 0});
    for (int i = 0; i < sides; ++i)
    {
        // Start half a step round so a four-sided prism is the axis-aligned box.
        auto at = [&](int k, float y)
        {
            // With four sides the corners sit at 45, 135, 225 and 315 degrees, where sine and
            // cosine are about 0.707 in size. Times the square root of 2 that is 1, so they land
            // exactly on plus or minus half.x and half.z. With twelve sides r is 1 and the corners
            // lie on the circle itself.
            const float a =
                (static_cast<float>(k) + 0.5f) * 2.0f * glm::pi<float>() / static_cast<float>(sides);
            const float r = sides == 4 ? std::sqrt(2.0f) : 1.0f;
            return Apply(m, {std::sin(a) * r * half.x, y, std::cos(a) * r * half.z});
        };
        const glm::vec3 t0 = at(i, half.y), t1 = at(i + 1, half.y);
        const glm::vec3 b0 = at(i, -half.y), b1 = at(i + 1, -half.y);
        // Each step round adds one triangle of the top, one of the bottom and two for the side
        // wall, so a box comes to 16 triangles and a cylinder to 48.
        AddOutward(g, top, t0, t1, inside);
        AddOutward(g, bottom, b0, b1, inside);
        AddOutward(g, t0, b0, b1, inside);
        AddOutward(g, t0, b1, t1, inside);
    }
}

// The drawn shape as triangles. Spheres, capsules, rounded boxes, tori and extrusions bake as their
// bounding boxes and cones as their bounding cylinders: as ground they are rare, and as obstacles the
// bound is the room they take.
void AddShape(nav::Geometry& g, const ShapeRenderer& shape)
{
    // The size scales the shape in its own space before the object's transform applies, so the
    // half extents below are those of a shape of size 1.
    const glm::mat4 m = shape.transform()->localToWorldMatrix() * glm::scale(glm::mat4(1.0f), shape.size);
    switch (shape.shape)
    {
    case ShapeType::Box:
    case ShapeType::Sphere:
    case ShapeType::RoundedBox:
    case ShapeType::Extrusion:
        AddPrism(g, m, 4, glm::vec3(0.5f));
        break;
    case ShapeType::Torus:
        AddPrism(g, m, 4, {0.5f, 0.15f, 0.5f});
        break;
    case ShapeType::Capsule:
        AddPrism(g, m, 4, {0.5f, 1.0f, 0.5f});
        break;
    case ShapeType::Cylinder:
    case ShapeType::Cone:
        AddPrism(g, m, 12, {0.5f, 1.0f, 0.5f});
        break;
    case ShapeType::Plane:
    {
        // A plane is one-sided, 10 by 10 local units. The point below it turns both triangles
        // towards local +y, so a plane turned upside down faces down and is not walkable.
        const glm::vec3 a = Apply(m, {-5, 0, -5}), b = Apply(m, {-5, 0, 5}), c = Apply(m, {5, 0, 5}),
                        d = Apply(m, {5, 0, -5});
        const glm::vec3 below = Apply(m, {0, -1, 0});
        AddOutward(g, a, b, c, below);
        AddOutward(g, a, c, d, below);
        break;
    }
    }
}
// Every three points make a triangle in the collider's own winding, which is not corrected as in
// AddOutward. An incomplete triple at the end is skipped.
void AddMesh(nav::Geometry& g, const MeshCollider& mesh)
{
    const std::vector<glm::vec3> tris = mesh.WorldTriangles();
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        g.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
}

// A shape with an enabled collider is baked from the collider's triangles, so CollectShapes skips
// it to avoid baking it twice. With the collider disabled, the drawn shape is used.
bool HasMesh(const ShapeRenderer& shape)
{
    const auto* mesh = shape.GetComponent<MeshCollider>();
    return mesh && mesh->enabled();
}

// Bounds that start inside out, so the first vertex sets both ends. A box that was given no
// vertices overlaps nothing.
struct Box
{
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    void Add(const nav::Geometry& g)
    {
        for (std::size_t i = 0; i + 2 < g.verts.size(); i += 3)
        {
            const glm::vec3 v{g.verts[i], g.verts[i + 1], g.verts[i + 2]};
            min = glm::min(min, v);
            max = glm::max(max, v);
        }
    }
    bool Overlaps(const Box& o) const
    {
        return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
    }
};

void Append(nav::Geometry& to, const nav::Geometry& from, bool mayBeGround)
{
    for (std::size_t t = 0; t + 2 < from.tris.size(); t += 3)
    {
        auto v = [&](std::size_t k)
        {
            // An index counts vertices while verts holds single floats, hence the 3: vertex 4
            // starts at float 12. AddTriangle then numbers the copied corners afresh for the
            // target.
            const std::size_t i = static_cast<std::size_t>(from.tris[t + k]) * 3;
            return glm::vec3(from.verts[i], from.verts[i + 1], from.verts[i + 2]);
        };
        to.AddTriangle(v(0), v(1), v(2), mayBeGround);
    }
}

// The shapes below a surface: every one as it is drawn (a mesh collider's triangles where it has
// one); with a ground layer, those on it as ground and the rest as obstacles only where they reach
// the ground, so the scenery round a level does not widen the bake.
void CollectShapes(nav::Geometry& out, const NavMeshSurface& s, int groundLayer, float reach, float height)
{
    // One collider or shape, kept apart until all are gathered, because no obstacle can be tested
    // before the ground's bounds are complete.
    struct Piece
    {
        nav::Geometry geometry;
        bool ground;
    };
    std::vector<Piece> pieces;
    const bool marked = !s.groundLayer.empty();
    for (MeshCollider* mesh : s.gameObject()->GetComponentsInChildren<MeshCollider>())
        if (mesh->enabled())
        {
            // Without a ground layer every piece is ground, and groundLayer is not consulted.
            pieces.push_back({{}, !marked || mesh->gameObject()->layer == groundLayer});
            AddMesh(pieces.back().geometry, *mesh);
        }
    for (ShapeRenderer* shape : s.gameObject()->GetComponentsInChildren<ShapeRenderer>())
        if (!HasMesh(*shape))
        {
            pieces.push_back({{}, !marked || shape->gameObject()->layer == groundLayer});
            AddShape(pieces.back().geometry, *shape);
        }
    Box ground;
    for (const Piece& p : pieces)
        if (p.ground) ground.Add(p.geometry);
    // The margin keeps obstacles that stand just off the ground but within an agent's reach. With
    // ground ending at x = 10 and a reach of 0.5, a wall starting at 10.4 stays and one starting
    // at 10.6 is dropped. If no piece is ground the box stays inside out and every obstacle is
    // dropped.
    ground.min -= glm::vec3(reach, height, reach);
    ground.max += glm::vec3(reach, height, reach);
    for (const Piece& p : pieces)
    {
        if (!p.ground)
        {
            Box bounds;
            bounds.Add(p.geometry);
            if (!bounds.Overlaps(ground)) continue;
        }
        Append(out, p.geometry, p.ground);
    }
}
} // namespace

NavMeshSystem::NavMeshSystem(World& world) : _world(world), _detour(std::make_unique<Detour>()) {}
NavMeshSystem::~NavMeshSystem() = default;

// Lists the numbers a bake takes from surfaces and carving obstacles. Build compares the list with
// that of the last bake, so a setting left out here causes no bake by changing.
void NavMeshSystem::Signature(std::vector<float>& sig)
{
    sig.clear();
    _surfaces.ForEach(
        [&](NavMeshSurface& s)
        {
            const glm::vec3 c = s.transform()->position() + s.center;
            sig.insert(sig.end(), {1.0f, c.x, c.y, c.z, s.size.x, s.size.y, s.collectShapes ? 1.0f : 0.0f,
                                   s.agentRadius, s.agentHeight, s.maxSlope, s.stepHeight});
        });
    _obstacles.ForEach(
        [&](NavMeshObstacle& o)
        {
            // Obstacles that don't carve stay out of the list, so moving one costs no bake, while
            // switching carving on or off changes the list's length.
            if (!o.carving) return;
            const glm::vec3 c = o.transform()->TransformPoint(o.center);
            const glm::vec3 e = o.size * o.transform()->lossyScale();
            sig.insert(sig.end(), {2.0f, c.x, c.y, c.z, e.x, e.y, e.z, nav::YawOf(*o.transform())});
        });
}

void NavMeshSystem::AddSurface(NavMeshSurface& surface)
{
    // Only marks the mesh as stale; the next Build bakes, so several surfaces added together cost
    // one bake. The flag forces it even if the numbers match the last bake, as when a surface is
    // removed and added again unchanged.
    _surfaces.Add(&surface);
    _dirty = true;
}

void NavMeshSystem::RemoveSurface(NavMeshSurface& surface)
{
    _surfaces.Remove(&surface);
    _dirty = true;
}

// Bakes only when something changed, and returns whether a mesh exists, not whether this call
// baked one. The list is passed by value, so _latest keeps its storage for the next call.
bool NavMeshSystem::Build()
{
    Signature(_latest);
    if (_dirty || _latest != _signature) Bake(_latest);
    return _detour->mesh != nullptr;
}

void NavMeshSystem::Bake(std::vector<float> signature)
{
    const auto began = std::chrono::steady_clock::now();
    // Recorded before any work, so a bake that fails is not tried and logged again on each Build
    // until something changes.
    _signature = std::move(signature);
    _dirty = false;
    // These indices belong to the crowd released just below, so none may outlive it.
    _agents.ForEach([](NavMeshAgent& a) { a._crowdIndex = -1; });
    Detour& d = *_detour;
    // Users go before what they use: the query was initialised with a pointer to the mesh, so the
    // mesh goes last.
    d.crowd.reset();
    d.query.reset();
    d.mesh.reset();

    nav::Geometry ground;
    nav::BuildSettings settings;
    bool first = true;
    bool flat = true;
    std::optional<float> flatY;
    _surfaces.ForEach(
        [&](NavMeshSurface& s)
        {
            // All surfaces share one mesh, so the strictest value wins: radii of 0.4 and 0.6 give
            // 0.6, slopes of 45 and 30 give 30. The first surface replaces the defaults, which
            // would otherwise join the comparison.
            settings.agentRadius = first ? s.agentRadius : std::max(settings.agentRadius, s.agentRadius);
            settings.agentHeight = first ? s.agentHeight : std::max(settings.agentHeight, s.agentHeight);
            settings.maxSlope = first ? s.maxSlope : std::min(settings.maxSlope, s.maxSlope);
            settings.stepHeight = first ? s.stepHeight : std::min(settings.stepHeight, s.stepHeight);
            first = false;
            if (s.collectShapes)
            {
                const int layer =
                    s.groundLayer.empty() ? -1 : _world.content().project().LayerOf(s.groundLayer);
                CollectShapes(ground, s, layer, s.agentRadius, s.agentHeight);
                // One surface that collects shapes makes the whole bake uneven, and later
                // rectangles cannot turn `flat` back on.
                flat = false;
                return;
            }
            const glm::vec3 c = s.transform()->position() + s.center;
            // Rectangles all at one height make flat ground.
            flat = flat && (!flatY || *flatY == c.y);
            flatY = c.y;
            // A negative size gives the same rectangle; without abs it could reverse the winding
            // and turn the ground face down.
            const glm::vec2 half = glm::abs(s.size) * 0.5f;
            const glm::vec3 a{c.x - half.x, c.y, c.z - half.y}, b{c.x - half.x, c.y, c.z + half.y},
                e{c.x + half.x, c.y, c.z + half.y}, f{c.x + half.x, c.y, c.z - half.y};
            ground.AddTriangle(a, b, e); // counter-clockwise seen from above: the normal is +y
            ground.AddTriangle(a, e, f);
        });
    if (first) return; // no surfaces: nothing to walk on, and nothing wrong

    std::vector<nav::Carve> carves;
    _obstacles.ForEach(
        [&](NavMeshObstacle& o)
        {
            if (!o.carving) return;
            const glm::vec3 c = o.transform()->TransformPoint(o.center);
            const glm::vec3 half = glm::abs(o.size * o.transform()->lossyScale()) * 0.5f;
            const float yaw = nav::YawOf(*o.transform());
            // The obstacle's axes on the ground, by heading alone. At yaw 0 right is (1, 0) and
            // forward (0, 1); at 90 degrees they are (0, -1) and (1, 0), so its depth lies along
            // world x.
            const glm::vec2 right{std::cos(yaw), -std::sin(yaw)}, forward{std::sin(yaw), std::cos(yaw)};
            nav::Carve carve;
            const glm::vec2 centre{c.x, c.z};
            // The corners run round the rectangle in order, as Recast needs for a convex outline.
            carve.corners[0] = centre - right * half.x - forward * half.z;
            carve.corners[1] = centre + right * half.x - forward * half.z;
            carve.corners[2] = centre + right * half.x + forward * half.z;
            carve.corners[3] = centre - right * half.x + forward * half.z;
            carve.minY = c.y - half.y;
            carve.maxY = c.y + half.y;
            carves.push_back(carve);
        });

    std::string error;
    settings.flat = flat;
    d.settings = settings;
    // Each way BuildMesh returns null also fills `error`, which is logged below.
    d.mesh = nav::BuildMesh(ground, carves, settings, error);
    if (d.mesh)
    {
        d.query.reset(dtAllocNavMeshQuery());
        if (!d.query || dtStatusFailed(d.query->init(d.mesh.get(), kQueryNodes)))
        {
            // The mesh goes too when the query fails, so Build, which looks at the mesh alone,
            // does not report success without a query.
            d.mesh.reset();
            d.query.reset();
            error = "could not make the navigation query";
        }
    }
    // RebuildCrowd gets twice the agent count but at least 64: 20 agents give 64 and 50 give 100.
    if (!d.mesh)
        _world.log.LogError("navigation mesh not built: " + error);
    else
        RebuildCrowd(std::max(64, static_cast<int>(_agents.size()) * 2));
    // Failed bakes are timed too, but a bake without surfaces returns earlier and leaves the old
    // figure.
    _lastBuildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}
} // namespace engine
