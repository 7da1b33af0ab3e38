// The spline types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace engine
{
void RegisterSplineTypes(TypeRegistry& r)
{
    SplineComputer::Register(r);
    SplineFollower::Register(r);
}
} // namespace engine
