// The Recast pipeline: rasterise, filter, carve, erode, regions, contours, polygons, detail, Detour data.
#include "NavMeshBuild.h"
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::nav
{
namespace
{
// A voxel grid larger than this is refused (a content mistake such as a 10 km ground).
constexpr long long kMaxCells = 4'000'000;
// Detour indexes a tile's vertices with 16 bits.
constexpr int kMaxVerts = 0xfffe;
// Six is the most corners Detour's polygons can hold; its data builder refuses more.
constexpr int kVertsPerPoly = 6;

// A deleter without state: the free function is a template argument, so each pointer stays the
// size of a plain one and every early return in BuildMesh releases its stages.
template <class T, void (*Free)(T*)> struct Freer
{
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig ConfigFor(const Geometry& g, const BuildSettings& s)
{
    rcConfig c{};
    // Flat ground has only its outline and the carves to follow: cells of the agent's radius trace
    // them to within half a radius, a quarter of the cells of the finer grid.
    c.cs = s.flat ? std::max(s.cellSize, s.agentRadius) : s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.stepHeight / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Islands under 2 m square are dropped and regions under 5 m square merged, whatever the cell.
    c.minRegionArea = static_cast<int>(std::lround((2.0f / c.cs) * (2.0f / c.cs)));
    c.mergeRegionArea = static_cast<int>(std::lround((5.0f / c.cs) * (5.0f / c.cs)));
    c.maxVertsPerPoly = kVertsPerPoly;
    // Flat ground has no heights between its corners to sample: one sample a kilometre is none.
    c.detailSampleDist = s.flat ? 1000.0f : c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    // The grid spans what may be floor; obstacles reaching beyond it are cut at its edge.
    for (int k = 0; k < 3; ++k)
    {
        c.bmin[k] = FLT_MAX;
        c.bmax[k] = -FLT_MAX;
    }
    for (std::size_t t = 0; t < g.ground.size(); ++t)
        for (std::size_t k = 0; g.ground[t] && k < 3; ++k)
        {
            const float* v = &g.verts[static_cast<std::size_t>(g.tris[t * 3 + k]) * 3];
            rcVmin(c.bmin, v);
            rcVmax(c.bmax, v);
        }
    c.bmax[1] += s.agentHeight; // room above the highest floor for the clearance test
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}
} // namespace

void Geometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool mayBeGround)
{
    const int base = static_cast<int>(verts.size() / 3);
    for (glm::vec3 v : {a, b, c})
        verts.insert(verts.end(), {v.x, v.y, v.z});
    tris.insert(tris.end(), {base, base + 1, base + 2});
    ground.push_back(mayBeGround ? 1 : 0);
}

// Defined here because the header only forward-declares dtNavMesh.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const
{
    dtFreeNavMesh(mesh);
}

DetourMesh BuildMesh(const Geometry& g, const std::vector<Carve>& carves, const BuildSettings& s,
                     std::string& error)
{
    if (std::find(g.ground.begin(), g.ground.end(), 1) == g.ground.end())
    {
        error = "no walkable ground";
        return nullptr;
    }
    rcConfig c = ConfigFor(g, s);
    if (static_cast<long long>(c.width) * c.height > kMaxCells)
    {
        error = "navigation ground is too large to bake (" + std::to_string(c.width) + " x " +
                std::to_string(c.height) + " cells)";
        return nullptr;
    }
    rcContext ctx(false);
    const int nv = static_cast<int>(g.verts.size() / 3), nt = static_cast<int>(g.tris.size() / 3);

    Heightfield solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    {
        error = "out of memory for the heightfield";
        return nullptr;
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, g.verts.data(), nv, g.tris.data(), nt, areas.data());
    for (int i = 0; i < nt; ++i)
        if (!g.ground[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    rcRasterizeTriangles(&ctx, g.verts.data(), nv, g.tris.data(), areas.data(), nt, *solid, c.walkableClimb);
    if (!s.flat)
    {
        rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    }

    Compact chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf))
    {
        error = "out of memory for the compact heightfield";
        return nullptr;
    }
    solid.reset();
    // Carve before eroding, so agents keep their radius from the cut-outs as from the ground's edges.
    for (const Carve& carve : carves)
    {
        float verts[12];
        for (int i = 0; i < 4; ++i)
        {
            verts[i * 3 + 0] = carve.corners[i].x;
            verts[i * 3 + 1] = carve.minY;
            verts[i * 3 + 2] = carve.corners[i].y;
        }
        rcMarkConvexPolyArea(&ctx, verts, 4, carve.minY - s.agentHeight, carve.maxY, RC_NULL_AREA, *chf);
    }
    // Monotone regions: no distance field to build, which makes a level's bake about a third faster;
    // the longer thinner polygons cost the corridors nothing once the corners are pulled straight.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf) ||
        !rcBuildRegionsMonotone(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea))
    {
        error = "could not partition the walkable ground";
        return nullptr;
    }
    Contours contours(rcAllocContourSet());
    PolyMesh polys(rcAllocPolyMesh());
    Detail detail(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, c.detailSampleDist, c.detailSampleMaxError, *detail))
    {
        error = "could not build polygons of the walkable ground";
        return nullptr;
    }
    if (polys->npolys == 0)
    {
        error = "no walkable ground left after eroding by the agent radius";
        return nullptr;
    }
    if (polys->nverts > kMaxVerts)
    {
        error =
            "navigation ground has too many vertices for one tile (" + std::to_string(polys->nverts) + ")";
        return nullptr;
    }
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.stepHeight;
    rcVcopy(p.bmin, polys->bmin);
    rcVcopy(p.bmax, polys->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size))
    {
        error = "could not create the navigation mesh data";
        return nullptr;
    }
    DetourMesh mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA)))
    {
        dtFree(data);
        error = "could not initialise the navigation mesh";
        return nullptr;
    }
    return mesh;
}
} // namespace engine::nav
