// NavMeshSystem's queries: paths with their status, nearest points and ground heights.
#include "NavMath.h"
#include "NavMeshDetour.h"
#include "engine/nav/NavMesh.h"
#include <cmath>

namespace engine
{
namespace
{
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// A start farther than this from the mesh has no path, metres.
constexpr float kStartReach = 1.0f;
// How far round the target to look for the mesh, metres: farther, the target is off the ground and
// the path heads for the reachable point nearest it.
constexpr float kTargetReach = 2.0f;
// A point of the mesh this close to the target (on the ground plane) counts as the target, metres.
constexpr float kOnTarget = 0.05f;
// The way to the nearest reachable point when the target is far from any ground: search this wide.
constexpr float kFarReach = 10'000.0f;

float Xz(const float* a, glm::vec3 b)
{
    return glm::distance(glm::vec2(a[0], a[2]), glm::vec2(b.x, b.z));
}
} // namespace

NavMeshPathStatus NavMeshSystem::CalculatePath(glm::vec3 from, glm::vec3 to, float, NavMeshPath& path)
{
    path.Clear();
    if (!Build()) return path.status;
    Detour& d = *_detour;
    const float height = d.settings.agentHeight;

    const float startReach[3] = {kStartReach, height, kStartReach};
    dtPolyRef startRef = 0;
    float start[3];
    d.query->findNearestPoly(&from.x, startReach, &d.filter, &startRef, start);
    if (!startRef || Xz(start, from) > kStartReach) return path.status;

    const float targetReach[3] = {kTargetReach, height, kTargetReach};
    dtPolyRef endRef = 0;
    float end[3];
    d.query->findNearestPoly(&to.x, targetReach, &d.filter, &endRef, end);
    if (!endRef)
    {
        const float farReach[3] = {kFarReach, kFarReach, kFarReach};
        d.query->findNearestPoly(&to.x, farReach, &d.filter, &endRef, end);
        if (!endRef) return path.status;
    }

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus found =
        d.query->findPath(startRef, endRef, start, end, &d.filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return path.status;
    const bool reachedPoly = polys[count - 1] == endRef && !dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (!reachedPoly) d.query->closestPointOnPoly(polys[count - 1], &to.x, end, nullptr);

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    d.query->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    if (path.corners.empty()) return path.status;
    if (path.corners.size() == 1) path.corners.push_back(path.corners.front());
    path.status = reachedPoly && Xz(end, to) <= kOnTarget ? NavMeshPathStatus::PathComplete
                                                          : NavMeshPathStatus::PathPartial;
    return path.status;
}

bool NavMeshSystem::SamplePosition(glm::vec3 position, float maxDistance, float, glm::vec3& hit)
{
    if (!Build() || !(maxDistance >= 0.0f)) return false;
    Detour& d = *_detour;
    const float reach[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    d.query->findNearestPoly(&position.x, reach, &d.filter, &ref, nearest);
    if (!ref) return false;
    const glm::vec3 p{nearest[0], nearest[1], nearest[2]};
    if (glm::distance(p, position) > maxDistance) return false;
    hit = p;
    return true;
}

float NavMeshSystem::HeightAt(glm::vec3 position, float fallback)
{
    if (!Build()) return fallback;
    Detour& d = *_detour;
    // Straight down and up through the point, as far as the mesh reaches.
    const float reach[3] = {0.01f, kFarReach, 0.01f};
    dtPolyRef ref = 0;
    float nearest[3];
    d.query->findNearestPoly(&position.x, reach, &d.filter, &ref, nearest);
    float y = fallback;
    if (!ref || dtStatusFailed(d.query->getPolyHeight(ref, &position.x, &y))) return fallback;
    return y;
}
} // namespace engine
