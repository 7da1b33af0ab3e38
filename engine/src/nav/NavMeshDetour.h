// The Detour objects behind NavMeshSystem: the baked mesh, its query and the crowd on it.
#pragma once
#include "NavMeshBuild.h"
#include "engine/nav/NavMesh.h"
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <memory>

namespace engine
{
struct NavMeshSystem::Detour
{
    struct QueryDeleter
    {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    struct CrowdDeleter
    {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };

    nav::BuildSettings settings;
    nav::DetourMesh mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    int crowdCapacity = 0;
    float crowdRadius = 0.0f; // the largest agent radius the crowd was made for
};
} // namespace engine
