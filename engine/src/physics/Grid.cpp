// Grid build: cell size from the items' typical size and density, then a counting sort into cells.
#include "Grid.h"
#include <algorithm>
#include <cmath>

namespace engine::physics
{
namespace
{
constexpr int kLargeCells = 64; // items covering more cells than this are tested by every query
constexpr int kMaxAxisCells = 1 << 14;
} // namespace

// The clamp runs on the float, before the cast, so a position far outside the grid lands in a
// border cell and can't overflow the int. Needs _nx of at least 1, which RangeOf checks first.
int Grid::CellX(float x) const
{
    const float c = std::clamp((x - _originX) / _cell, 0.0f, static_cast<float>(_nx - 1));
    return static_cast<int>(c);
}

int Grid::CellZ(float z) const
{
    const float c = std::clamp((z - _originZ) / _cell, 0.0f, static_cast<float>(_nz - 1));
    return static_cast<int>(c);
}

Grid::Range Grid::RangeOf(const Aabb& box) const
{
    if (_nx == 0) return {};
    return {CellX(box.min.x), CellZ(box.min.z), CellX(box.max.x), CellZ(box.max.z)};
}

void Grid::Build(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& valid)
{
    const std::size_t n = boxes.size();
    _ranges.assign(n, Range{});
    _large.clear();
    _entries.clear();
    _nx = _nz = 0;
    float minX = std::numeric_limits<float>::infinity(), minZ = minX;
    float maxX = -minX, maxZ = -minX;
    std::size_t count = 0;
    _scratch.clear();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (!valid[i]) continue;
        const Aabb& b = boxes[i];
        minX = std::min(minX, b.min.x);
        minZ = std::min(minZ, b.min.z);
        maxX = std::max(maxX, b.max.x);
        maxZ = std::max(maxZ, b.max.z);
        ++count;
    }
    if (count == 0) return;
    // Cells about the size of a typical item (the median of a sample), and no denser than about
    // one item per cell.
    const std::size_t every = std::max<std::size_t>(1, n / 1024);
    // With 5000 items the stride is 4, so at most 1250 sizes are sampled.
    for (std::size_t i = 0; i < n; i += every)
        if (valid[i])
            _scratch.push_back(std::max(boxes[i].max.x - boxes[i].min.x, boxes[i].max.z - boxes[i].min.z));
    // The valid items can all fall between the sampled positions, so the sample may be empty
    // although count is not zero.
    if (_scratch.empty()) _scratch.push_back(1.0f);
    const std::size_t mid = _scratch.size() / 2;
    std::nth_element(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(mid), _scratch.end());
    const float median = _scratch[mid];
    const float width = std::max(maxX - minX, 1e-3f), depth = std::max(maxZ - minZ, 1e-3f);
    // 400 items over 100 by 100 units give sqrt(10000 / 400) = 5, used unless the median is
    // larger.
    _cell = std::max({median, std::sqrt(width * depth / static_cast<float>(count)), 1e-2f});
    const double maxCells = 4.0 * static_cast<double>(count) + 64.0;
    for (;;)
    {
        const double nx = std::floor(width / _cell) + 1.0, nz = std::floor(depth / _cell) + 1.0;
        if (nx * nz <= maxCells && nx <= kMaxAxisCells && nz <= kMaxAxisCells)
        {
            _nx = static_cast<int>(nx);
            _nz = static_cast<int>(nz);
            break;
        }
        // Growing cells bring nx and nz down until the limits hold; the limit on nx * nz keeps
        // memory proportional to the item count.
        _cell *= 1.5f;
    }
    _originX = minX;
    _originZ = minZ;

    const std::size_t cells = static_cast<std::size_t>(_nx) * static_cast<std::size_t>(_nz);
    // Counts go one slot to the right so that the running sum turns them into start offsets: cells
    // holding 2, 0 and 3 items give 0, 2, 0, 3 and then 0, 2, 2, 5.
    _cellStart.assign(cells + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
    {
        if (!valid[i]) continue;
        const Range r = RangeOf(boxes[i]);
        if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kLargeCells)
        {
            // The item's range stays at the default x0 of -1, which makes the fill pass skip it. A
            // box over 9 by 8 cells covers 72 and ends up here.
            _large.push_back(static_cast<int>(i));
            continue;
        }
        _ranges[i] = r;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                ++_cellStart[static_cast<std::size_t>(z * _nx + x) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        _cellStart[c + 1] += _cellStart[c];
    _entries.resize(_cellStart[cells]);
    // The fill advances this copy, because ForEachInCell needs the offsets in _cellStart
    // unchanged.
    _cursor.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Range& r = _ranges[i];
        if (r.x0 < 0) continue;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                _entries[_cursor[static_cast<std::size_t>(z * _nx + x)]++] = static_cast<int>(i);
    }
}
} // namespace engine::physics
