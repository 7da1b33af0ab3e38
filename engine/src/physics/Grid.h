// Broadphase: a uniform grid over the x/z plane, rebuilt each step by a counting sort (linear time).
#pragma once
#include "Geometry.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine::physics
{
class Grid
{
  public:
    /// Cells an item covers, inclusive; x0 < 0 when the item is not in the cells (large or invalid).
    struct Range
    {
        int x0 = -1, z0 = -1, x1 = -1, z1 = -1;
    };

    /// Rebuilds over the x/z extent of the valid boxes. Items covering more than a few dozen cells
    /// (floors, walls along the level) go to the large list instead, which every query tests.
    void Build(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& valid);

    const Range& range(int item) const { return _ranges[static_cast<std::size_t>(item)]; }
    const std::vector<int>& large() const { return _large; }
    bool empty() const { return _nx == 0; }
    /// The cells a finite box overlaps, clamped to the grid (an empty range when the grid is empty).
    Range RangeOf(const Aabb& box) const;

    /// Calls f(item) for every entry of cell (x, z).
    template <class F> void ForEachInCell(int x, int z, F&& f) const
    {
        const std::size_t cell =
            static_cast<std::size_t>(z) * static_cast<std::size_t>(_nx) + static_cast<std::size_t>(x);
        for (uint32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i)
            f(_entries[i]);
    }

    /// Walks the cells a ray crosses, in order, calling visit(x, z, tExit) with the ray distance at
    /// which it leaves that cell; stops when visit returns false. `dir` is unit length.
    template <class F> void Traverse(glm::vec3 origin, glm::vec3 dir, float maxDistance, F&& visit) const;

  private:
    int CellX(float x) const;
    int CellZ(float z) const;

    float _originX = 0.0f, _originZ = 0.0f, _cell = 1.0f;
    int _nx = 0, _nz = 0;
    std::vector<Range> _ranges;
    std::vector<int> _large;
    std::vector<uint32_t> _cellStart;
    std::vector<int> _entries;
    std::vector<float> _scratch;
    std::vector<uint32_t> _cursor;
};

template <class F> void Grid::Traverse(glm::vec3 o, glm::vec3 d, float maxDistance, F&& visit) const
{
    if (_nx == 0) return;
    // Clip the ray to the grid rectangle.
    const float lo[2] = {_originX, _originZ};
    const float hi[2] = {_originX + static_cast<float>(_nx) * _cell,
                         _originZ + static_cast<float>(_nz) * _cell};
    const float oc[2] = {o.x, o.z}, dc[2] = {d.x, d.z};
    float tEnter = 0.0f, tExit = maxDistance;
    for (int i = 0; i < 2; ++i)
    {
        if (std::abs(dc[i]) < 1e-12f)
        {
            if (oc[i] < lo[i] || oc[i] > hi[i]) return;
            continue;
        }
        float t1 = (lo[i] - oc[i]) / dc[i], t2 = (hi[i] - oc[i]) / dc[i];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    if (!(tEnter <= tExit)) return;
    if (!std::isfinite(tExit)) tExit = tEnter; // vertical ray: one cell
    const glm::vec3 p = o + d * tEnter;
    int cx = CellX(p.x), cz = CellZ(p.z);
    const int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    float tMaxX = inf, tMaxZ = inf, tDeltaX = inf, tDeltaZ = inf;
    if (std::abs(d.x) >= 1e-12f)
    {
        const float boundary = _originX + static_cast<float>(cx + (stepX > 0 ? 1 : 0)) * _cell;
        tMaxX = (boundary - o.x) / d.x;
        tDeltaX = _cell / std::abs(d.x);
    }
    if (std::abs(d.z) >= 1e-12f)
    {
        const float boundary = _originZ + static_cast<float>(cz + (stepZ > 0 ? 1 : 0)) * _cell;
        tMaxZ = (boundary - o.z) / d.z;
        tDeltaZ = _cell / std::abs(d.z);
    }
    for (int guard = _nx + _nz + 2; guard > 0; --guard)
    {
        const float cellExit = std::min({tMaxX, tMaxZ, tExit});
        if (!visit(cx, cz, cellExit) || cellExit >= tExit) return;
        if (tMaxX < tMaxZ)
        {
            cx += stepX;
            tMaxX += tDeltaX;
        }
        else
        {
            cz += stepZ;
            tMaxZ += tDeltaZ;
        }
        if (cx < 0 || cz < 0 || cx >= _nx || cz >= _nz) return;
    }
}
} // namespace engine::physics
