// The planned path's length and its registration.
#include "engine/nav/NavMeshPath.h"
#include "engine/Registry.h"

namespace engine
{
// Measures a path as the sum of straight distances between neighbouring corners, and registers its
// status and corners.
float NavMeshPath::Length() const
{
    float total = 0.0f;
    // Starting at 1 gives an empty or single-corner path a length of 0.
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

void NavMeshPath::Register(TypeRegistry& r)
{
    r.Enum<NavMeshPathStatus>("NavMeshPathStatus",
                              {{"PathComplete", 0}, {"PathPartial", 1}, {"PathInvalid", 2}});
    r.Record<NavMeshPath>("NavMeshPath")
        .Field("status", &NavMeshPath::status)
        .Field("corners", &NavMeshPath::corners);
}
} // namespace engine
