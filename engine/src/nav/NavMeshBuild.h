// Turns the level's walkable triangles into a Detour navigation mesh with Recast (one tile).
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;

namespace engine::nav
{
/// The agent the ground is baked for and the voxel grid it is baked on, metres and degrees.
struct BuildSettings
{
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxSlope = 45.0f;
    float stepHeight = 0.4f;
    float cellSize = 0.25f;
    float cellHeight = 0.05f;
    /// The ground is one level plane and nothing stands on it (flat rectangles only): no ledges,
    /// steps or low ceilings to filter and no heights to sample, so those passes are skipped.
    bool flat = false;
};

/// World-space triangles: `verts` holds x, y, z per vertex, `tris` three vertex indices per triangle,
/// `ground` per triangle whether it may be floor (else it only blocks).
struct Geometry
{
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> ground;
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool mayBeGround = true);
    bool empty() const { return tris.empty(); }
};

/// A box cut out of the walkable ground: its four footprint corners (x, z) and its height range.
struct Carve
{
    glm::vec2 corners[4];
    float minY = 0.0f;
    float maxY = 0.0f;
};

struct DetourMeshDeleter
{
    void operator()(dtNavMesh* mesh) const;
};
using DetourMesh = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

/// Voxelises the triangles (flat enough ones walkable), cuts the carves, erodes by the agent radius
/// and builds polygons with height detail. Null, with `error` set, when nothing walkable is left or
/// the ground is too large for one tile.
DetourMesh BuildMesh(const Geometry& geometry, const std::vector<Carve>& carves,
                     const BuildSettings& settings, std::string& error);
} // namespace engine::nav
