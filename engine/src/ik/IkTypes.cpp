// Registration of the inverse kinematics service's types.
#include "engine/Registry.h"
#include "engine/ik/IK.h"

namespace engine
{
void RegisterIkTypes(TypeRegistry& r)
{
    r.Record<AimIKBone>("AimIKBone")
        .Field("transform", &AimIKBone::transform)
        .Field("weight", &AimIKBone::weight);
    r.Component<AimIK>("AimIK")
        .Field("target", &AimIK::target)
        .Field("weight", &AimIK::weight)
        .Field("bones", &AimIK::bones)
        .Field("aimTransform", &AimIK::aimTransform)
        .Field("axis", &AimIK::axis)
        .Field("iterations", &AimIK::iterations)
        .Op("SetWeight", &AimIK::SetWeight);
    r.Component<LookAtIK>("LookAtIK")
        .Field("target", &LookAtIK::target)
        .Field("weight", &LookAtIK::weight)
        .Field("bodyWeight", &LookAtIK::bodyWeight)
        .Field("headWeight", &LookAtIK::headWeight)
        .Field("head", &LookAtIK::head)
        .Field("spine", &LookAtIK::spine)
        .Field("axis", &LookAtIK::axis)
        .Op("SetWeight", &LookAtIK::SetWeight);
    r.Record<IKEffector>("IKEffector")
        .Field("target", &IKEffector::target)
        .Field("positionWeight", &IKEffector::positionWeight)
        .Field("rotationWeight", &IKEffector::rotationWeight)
        .Field("bone", &IKEffector::bone)
        .Field("upper", &IKEffector::upper)
        .Field("middle", &IKEffector::middle)
        .Field("bendGoal", &IKEffector::bendGoal);
    r.Component<FullBodyIK>("FullBodyIK")
        .Field("weight", &FullBodyIK::weight)
        .Field("leftHand", &FullBodyIK::leftHand)
        .Field("rightHand", &FullBodyIK::rightHand)
        .Field("leftFoot", &FullBodyIK::leftFoot)
        .Field("rightFoot", &FullBodyIK::rightFoot)
        .Op("SetWeight", &FullBodyIK::SetWeight);
}
} // namespace engine
