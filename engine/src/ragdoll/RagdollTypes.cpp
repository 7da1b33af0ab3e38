// Registration of the ragdoll service's types.
#include "engine/Registry.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace engine
{
void RegisterRagdollTypes(TypeRegistry& r)
{
    r.Enum<RagdollMode>("RagdollMode", {{"Active", 0}, {"Kinematic", 1}, {"Disabled", 2}});
    r.Enum<RagdollState>("RagdollState", {{"Alive", 0}, {"Dead", 1}, {"Unpinned", 2}});
    r.Enum<PuppetState>("PuppetState", {{"Puppet", 0}, {"Unpinned", 1}, {"GetUp", 2}});
    r.Record<MuscleProps>("MuscleProps")
        .Field("pinWeight", &MuscleProps::pinWeight)
        .Field("muscleWeight", &MuscleProps::muscleWeight)
        .Field("mappingWeight", &MuscleProps::mappingWeight)
        .Field("mapPosition", &MuscleProps::mapPosition);
    r.Record<Muscle>("Muscle")
        .Field("name", &Muscle::name)
        .Field("target", &Muscle::target)
        .Field("joint", &Muscle::joint)
        .Field("rigidbody", &Muscle::rigidbody)
        .Field("props", &Muscle::props);
    r.Component<ActiveRagdoll>("ActiveRagdoll")
        .Field("mode", &ActiveRagdoll::mode)
        .Field("pinWeight", &ActiveRagdoll::pinWeight)
        .Field("muscleWeight", &ActiveRagdoll::muscleWeight)
        .Field("mappingWeight", &ActiveRagdoll::mappingWeight)
        .Field("deadMuscleWeight", &ActiveRagdoll::deadMuscleWeight)
        .Field("unpinnedMuscleWeight", &ActiveRagdoll::unpinnedMuscleWeight)
        .Field("repinTime", &ActiveRagdoll::repinTime)
        .Field("gravity", &ActiveRagdoll::gravity)
        .Field("damping", &ActiveRagdoll::damping)
        .Field("groundHeight", &ActiveRagdoll::groundHeight)
        .Field("groundFriction", &ActiveRagdoll::groundFriction)
        .Field("muscles", &ActiveRagdoll::muscles)
        .Op("Kill", &ActiveRagdoll::Kill)
        .Op("Resurrect", &ActiveRagdoll::Resurrect)
        .Op("Unpin", &ActiveRagdoll::Unpin)
        .Op("SetMode", &ActiveRagdoll::SetMode)
        .Op("SetPinWeight", &ActiveRagdoll::SetPinWeight)
        .Op("SetMuscleWeight", &ActiveRagdoll::SetMuscleWeight)
        .Op("SetMappingWeight", &ActiveRagdoll::SetMappingWeight);
    r.Component<PuppetBehaviour>("PuppetBehaviour")
        .Field("puppet", &PuppetBehaviour::puppet)
        .Field("knockOutDistance", &PuppetBehaviour::knockOutDistance)
        .Field("autoGetUp", &PuppetBehaviour::autoGetUp)
        .Field("getUpDelay", &PuppetBehaviour::getUpDelay)
        .Field("maxGetUpVelocity", &PuppetBehaviour::maxGetUpVelocity)
        .Field("getUpDuration", &PuppetBehaviour::getUpDuration)
        .Field("onLoseBalance", &PuppetBehaviour::onLoseBalance)
        .Field("onGetUp", &PuppetBehaviour::onGetUp)
        .Op("SetState", &PuppetBehaviour::SetState);
}
} // namespace engine
