// AimIK: turns the chain bone by bone so the aim axis points at the target.
#include "engine/ik/AimIK.h"
#include "IkMath.h"
#include "engine/Registry.h"
#include <algorithm>

namespace engine
{
// Each LateUpdate puts the chain back to its base pose, turns its bones in list order so the aim
// transform's axis swings toward the target, then blends the result by weight and remembers it.
// Without a target, an aim transform or a usable axis, the bones are left in their base pose.
void AimIK::SetWeight(float value)
{
    weight = ik::Clamp01(value);
}

void AimIK::LateUpdate()
{
    std::vector<Transform*> chain;
    for (const AimIKBone& b : bones)
        chain.push_back(b.transform.Get());
    ik::RestoreAll(_memo, chain);
    Transform* aim = aimTransform ? aimTransform.Get() : (chain.empty() ? nullptr : chain.back());
    const float w = ik::Clamp01(weight);
    if (w > 0.0f && aim && target && glm::length(axis) > ik::kTiny)
    {
        const glm::vec3 goal = target->position();
        for (int pass = 0; pass < std::clamp(iterations, 1, 32); ++pass)
            for (std::size_t i = 0; i < chain.size(); ++i)
            {
                // Empty entries stay in the chain so that index i still matches bones[i].
                if (!chain[i]) continue;
                // Measured again for each bone, because turning the previous one may have moved
                // the aim transform.
                const glm::vec3 toGoal = goal - aim->position();
                if (glm::length(toGoal) < ik::kTiny) break;
                ik::TurnBy(*chain[i], ik::Turn(aim->rotation() * axis, toGoal), ik::Clamp01(bones[i].weight));
            }
    }
    ik::BlendAndKeep(_memo, chain.size(), w);
}

void AimIK::Register(TypeRegistry& r)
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
}
} // namespace engine
