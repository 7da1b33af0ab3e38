// Grid planning over the walkable union and string pulling of the planned corners.
#include "engine/nav/NavMesh.h"
#include "NavMath.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine
{
namespace
{
// A grid larger than this many cells is refused (a content mistake such as a 10 km surface).
constexpr std::size_t kMaxCells = 4'000'000;
} // namespace

glm::vec3 NavMeshSystem::Grid::Center(int x, int z) const
{
    const std::size_t i = static_cast<std::size_t>(z * nx + x);
    return {origin.x + (static_cast<float>(x) + 0.5f) * kCellSize, height[i],
            origin.y + (static_cast<float>(z) + 0.5f) * kCellSize};
}

glm::ivec2 NavMeshSystem::Grid::CellOf(glm::vec3 p) const
{
    return {static_cast<int>(std::floor((p.x - origin.x) / kCellSize)),
            static_cast<int>(std::floor((p.z - origin.y) / kCellSize))};
}

std::vector<float> NavMeshSystem::Signature()
{
    std::vector<float> sig;
    _surfaces.ForEach(
        [&](NavMeshSurface& s)
        {
            const glm::vec3 c = s.transform()->position() + s.center;
            sig.insert(sig.end(), {1.0f, c.x, c.y, c.z, s.size.x, s.size.y});
        });
    _obstacles.ForEach(
        [&](NavMeshObstacle& o)
        {
            if (!o.carving) return;
            const glm::vec3 c = o.transform()->TransformPoint(o.center);
            const glm::vec3 e = o.size * o.transform()->lossyScale();
            sig.insert(sig.end(), {2.0f, c.x, c.y, c.z, e.x, e.z, nav::YawOf(*o.transform())});
        });
    return sig;
}

void NavMeshSystem::Build(Grid& grid, float radius, std::vector<float> signature)
{
    struct Rect
    {
        glm::vec2 min, max;
        float y;
    };
    struct Box
    {
        glm::vec2 center, half;
        float cosYaw, sinYaw;
    };
    std::vector<Rect> rects;
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < signature.size();)
    {
        if (signature[i] == 1.0f)
        {
            const glm::vec2 c{signature[i + 1], signature[i + 3]};
            const glm::vec2 half = glm::abs(glm::vec2(signature[i + 4], signature[i + 5])) * 0.5f;
            rects.push_back({c - half, c + half, signature[i + 2]});
            i += 6;
        }
        else
        {
            const glm::vec2 half = glm::abs(glm::vec2(signature[i + 4], signature[i + 5])) * 0.5f + radius;
            boxes.push_back({{signature[i + 1], signature[i + 3]},
                             half,
                             std::cos(signature[i + 6]),
                             std::sin(signature[i + 6])});
            i += 7;
        }
    }
    grid = Grid{};
    grid.signature = std::move(signature);
    if (rects.empty()) return;
    glm::vec2 lo = rects[0].min, hi = rects[0].max;
    for (const Rect& r : rects)
    {
        lo = glm::min(lo, r.min);
        hi = glm::max(hi, r.max);
    }
    const double nx = std::ceil((hi.x - lo.x) / kCellSize), nz = std::ceil((hi.y - lo.y) / kCellSize);
    if (!(nx * nz <= static_cast<double>(kMaxCells)))
    {
        _world.log.LogError("navigation ground is too large to plan on (" + std::to_string(nx * nz) +
                            " cells)");
        return;
    }
    grid.origin = lo;
    grid.nx = static_cast<int>(nx);
    grid.nz = static_cast<int>(nz);
    grid.walkable.assign(static_cast<std::size_t>(grid.nx * grid.nz), 0);
    grid.height.assign(grid.walkable.size(), 0.0f);
    auto surfaceAt = [&](glm::vec2 p) -> const Rect*
    {
        for (const Rect& r : rects)
            if (p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y) return &r;
        return nullptr;
    };
    // The ground is eroded by the radius: the cell centre and the points a radius away must stand on it.
    const glm::vec2 around[] = {{radius, 0}, {-radius, 0}, {0, radius}, {0, -radius}};
    for (int z = 0; z < grid.nz; ++z)
        for (int x = 0; x < grid.nx; ++x)
        {
            const glm::vec2 p = lo + (glm::vec2(x, z) + 0.5f) * kCellSize;
            const Rect* ground = surfaceAt(p);
            if (!ground) continue;
            bool ok = true;
            for (glm::vec2 d : around)
                ok = ok && surfaceAt(p + d);
            for (const Box& b : boxes)
            {
                const glm::vec2 d = p - b.center;
                // Into the box's frame: undo its yaw (x right, z forward).
                const glm::vec2 local{d.x * b.cosYaw - d.y * b.sinYaw, d.x * b.sinYaw + d.y * b.cosYaw};
                ok = ok && !(std::abs(local.x) < b.half.x && std::abs(local.y) < b.half.y);
            }
            const std::size_t i = static_cast<std::size_t>(z * grid.nx + x);
            grid.walkable[i] = ok ? 1 : 0;
            grid.height[i] = ground->y;
        }
}

const NavMeshSystem::Grid& NavMeshSystem::GridFor(float radius)
{
    radius = std::max(0.0f, std::isfinite(radius) ? radius : 0.0f);
    std::vector<float> sig = Signature();
    Grid& grid = _grids[radius];
    if (grid.signature != sig || grid.walkable.empty()) Build(grid, radius, std::move(sig));
    return grid;
}

bool NavMeshSystem::NearestWalkable(const Grid& grid, glm::vec3 p, float maxDistance, glm::ivec2& cell) const
{
    const glm::ivec2 c = grid.CellOf(p);
    if (grid.Walkable(c.x, c.y))
    {
        cell = c;
        return true;
    }
    const int reach = static_cast<int>(std::ceil(maxDistance / kCellSize));
    float best = std::numeric_limits<float>::max();
    for (int dz = -reach; dz <= reach; ++dz)
        for (int dx = -reach; dx <= reach; ++dx)
        {
            if (!grid.Walkable(c.x + dx, c.y + dz)) continue;
            const float d = glm::distance(nav::Xz(grid.Center(c.x + dx, c.y + dz)), nav::Xz(p));
            if (d <= maxDistance + kCellSize * 0.5f && d < best)
            {
                best = d;
                cell = {c.x + dx, c.y + dz};
            }
        }
    return best < std::numeric_limits<float>::max();
}

bool NavMeshSystem::Clear(const Grid& grid, glm::vec3 a, glm::vec3 b, glm::ivec2 exempt) const
{
    const float length = glm::distance(nav::Xz(a), nav::Xz(b));
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (kCellSize * 0.25f))));
    for (int i = 0; i <= steps; ++i)
    {
        const glm::ivec2 c = grid.CellOf(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)));
        if (c != exempt && !grid.Walkable(c.x, c.y)) return false;
    }
    return true;
}

NavMeshPathStatus NavMeshSystem::CalculatePath(glm::vec3 from, glm::vec3 to, float radius, NavMeshPath& path)
{
    path.Clear();
    const Grid& grid = GridFor(radius);
    glm::ivec2 start{0}; // set by NearestWalkable
    if (grid.walkable.empty() || !NearestWalkable(grid, from, 1.0f, start)) return path.status;
    const glm::ivec2 startCell = grid.CellOf(from);
    const glm::ivec2 wanted = grid.CellOf(to);
    const bool goalWalkable = grid.Walkable(wanted.x, wanted.y);

    // A* on 8 neighbours (no cutting past a blocked corner), octile distance as the estimate.
    const std::size_t count = grid.walkable.size();
    std::vector<float> cost(count, std::numeric_limits<float>::max());
    std::vector<int32_t> parent(count, -1);
    std::vector<uint8_t> closed(count, 0);
    auto index = [&](glm::ivec2 c) { return static_cast<std::size_t>(c.y * grid.nx + c.x); };
    auto estimate = [&](glm::ivec2 c)
    {
        if (!goalWalkable) return 0.0f; // no goal cell: flood the reachable ground for the nearest point
        const float dx = static_cast<float>(std::abs(c.x - wanted.x)),
                    dz = static_cast<float>(std::abs(c.y - wanted.y));
        return kCellSize * (std::max(dx, dz) + (std::sqrt(2.0f) - 1.0f) * std::min(dx, dz));
    };
    using Entry = std::pair<float, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[index(start)] = 0.0f;
    open.push({estimate(start), static_cast<int32_t>(index(start))});
    std::size_t best = index(start);
    float bestDistance = std::numeric_limits<float>::max();
    bool reached = false;
    while (!open.empty())
    {
        const std::size_t i = static_cast<std::size_t>(open.top().second);
        open.pop();
        if (closed[i]) continue;
        closed[i] = 1;
        const glm::ivec2 c{static_cast<int>(i % static_cast<std::size_t>(grid.nx)),
                           static_cast<int>(i / static_cast<std::size_t>(grid.nx))};
        const float d = glm::distance(nav::Xz(grid.Center(c.x, c.y)), nav::Xz(to));
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
        if (goalWalkable && c == wanted)
        {
            reached = true;
            best = i;
            break;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
            {
                if ((dx == 0 && dz == 0) || !grid.Walkable(c.x + dx, c.y + dz)) continue;
                if (dx != 0 && dz != 0 && (!grid.Walkable(c.x + dx, c.y) || !grid.Walkable(c.x, c.y + dz)))
                    continue;
                const glm::ivec2 n{c.x + dx, c.y + dz};
                const std::size_t j = index(n);
                const float g = cost[i] + kCellSize * ((dx != 0 && dz != 0) ? std::sqrt(2.0f) : 1.0f);
                if (closed[j] || g >= cost[j]) continue;
                cost[j] = g;
                parent[j] = static_cast<int32_t>(i);
                open.push({g + estimate(n), static_cast<int32_t>(j)});
            }
    }

    std::vector<glm::vec3> cells;
    for (int32_t i = static_cast<int32_t>(best); i >= 0; i = parent[static_cast<std::size_t>(i)])
        cells.push_back(grid.Center(i % grid.nx, i / grid.nx));
    std::reverse(cells.begin(), cells.end());
    glm::vec3 end = cells.back();
    if (reached)
        end = {to.x, end.y, to.z};
    else
    {
        // The reachable point nearest the target: the target clamped just inside the best cell.
        const float h = kCellSize * 0.5f - 1e-3f;
        end.x = std::clamp(to.x, end.x - h, end.x + h);
        end.z = std::clamp(to.z, end.z - h, end.z + h);
    }
    cells.front() = {from.x, HeightAt(from, cells.front().y), from.z};
    cells.back() = end;

    // String pulling: from each corner, go straight to the farthest cell still in clear sight.
    path.corners.push_back(cells.front());
    std::size_t anchor = 0;
    while (anchor + 1 < cells.size())
    {
        std::size_t next = anchor + 1;
        for (std::size_t j = anchor + 2; j < cells.size(); ++j)
        {
            if (!Clear(grid, cells[anchor], cells[j], startCell)) break;
            next = j;
        }
        path.corners.push_back(cells[next]);
        anchor = next;
    }
    path.status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return path.status;
}

bool NavMeshSystem::SamplePosition(glm::vec3 position, float maxDistance, float radius, glm::vec3& hit)
{
    const Grid& grid = GridFor(radius);
    glm::ivec2 cell;
    if (grid.walkable.empty() || !NearestWalkable(grid, position, maxDistance, cell)) return false;
    const glm::ivec2 own = grid.CellOf(position);
    hit = own == cell ? glm::vec3(position.x, grid.Center(cell.x, cell.y).y, position.z)
                      : grid.Center(cell.x, cell.y);
    return true;
}

float NavMeshSystem::HeightAt(glm::vec3 p, float fallback)
{
    float y = fallback;
    bool found = false;
    _surfaces.ForEach(
        [&](NavMeshSurface& s)
        {
            if (found) return;
            const glm::vec3 c = s.transform()->position() + s.center;
            const glm::vec2 half = glm::abs(s.size) * 0.5f;
            if (std::abs(p.x - c.x) <= half.x && std::abs(p.z - c.z) <= half.y)
            {
                y = c.y;
                found = true;
            }
        });
    return y;
}
} // namespace engine
