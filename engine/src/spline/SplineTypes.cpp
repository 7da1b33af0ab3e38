// Registry names of the spline components, their records and enums.
#include "engine/Registry.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace engine
{
void RegisterSplineTypes(TypeRegistry& r)
{
    r.Enum<SplineType>("SplineType", {{"CatmullRom", 0}, {"Linear", 1}, {"Bezier", 2}});
    r.Enum<SplineSpace>("SplineSpace", {{"World", 0}, {"Local", 1}});
    r.Enum<SplineTriggerDirection>("SplineTriggerDirection", {{"Forward", 0}, {"Backward", 1}, {"Both", 2}});
    r.Enum<SplineWrapMode>("SplineWrapMode", {{"Default", 0}, {"Loop", 1}, {"PingPong", 2}});
    r.Record<SplineTrigger>("SplineTrigger")
        .Field("name", &SplineTrigger::name)
        .Field("percent", &SplineTrigger::percent)
        .Field("direction", &SplineTrigger::direction)
        .Field("onCross", &SplineTrigger::onCross);
    r.Record<SplineMotion>("SplineMotion")
        .Field("offset", &SplineMotion::offset)
        .Field("applyRotation", &SplineMotion::applyRotation);
    r.Component<SplineComputer>("SplineComputer")
        .Field("type", &SplineComputer::type)
        .Field("space", &SplineComputer::space)
        .Field("closed", &SplineComputer::closed)
        .Field("points", &SplineComputer::points)
        .Field("triggers", &SplineComputer::triggers)
        .Field("samplesPerSegment", &SplineComputer::samplesPerSegment)
        .Op("Rebuild", &SplineComputer::Rebuild);
    r.Component<SplineFollower>("SplineFollower")
        .Field("spline", &SplineFollower::spline)
        .Field("follow", &SplineFollower::follow)
        .Field("followSpeed", &SplineFollower::followSpeed)
        .Field("wrapMode", &SplineFollower::wrapMode)
        .Field("startPercent", &SplineFollower::startPercent)
        .Field("motion", &SplineFollower::motion)
        .Field("chainLeader", &SplineFollower::chainLeader)
        .Field("chainOffset", &SplineFollower::chainOffset)
        .Field("onEndReached", &SplineFollower::onEndReached)
        .Field("onBeginningReached", &SplineFollower::onBeginningReached)
        .Op("StartFollow", &SplineFollower::StartFollow)
        .Op("StopFollow", &SplineFollower::StopFollow)
        .Op("SetSpeed", &SplineFollower::SetSpeed)
        .Op("Restart", &SplineFollower::Restart);
}
} // namespace engine
