// LookAtIK: the spine shares a turn toward the target, then the head takes its part.
#include "engine/ik/LookAtIK.h"
#include "IkMath.h"
#include "engine/Registry.h"

namespace engine
{
// Turns a spine and head so that the head's axis moves toward the target. LateUpdate restores the
// base pose, spreads part of the turn over the spine, gives the head its part of the remainder,
// then blends by the overall weight and remembers the outcome. Without a head, a target or a
// usable axis, the bones keep their base pose.
void LookAtIK::SetWeight(float value)
{
    weight = ik::Clamp01(value);
}

void LookAtIK::LateUpdate()
{
    std::vector<Transform*> chain;
    for (const auto& s : spine)
        chain.push_back(s.Get());
    chain.push_back(head.Get());
    ik::RestoreAll(_memo, chain);
    const float w = ik::Clamp01(weight);
    Transform* h = head.Get();
    if (w > 0.0f && h && target && glm::length(axis) > ik::kTiny)
    {
        const glm::vec3 goal = target->position();
        const glm::vec3 toGoal = goal - h->position();
        if (glm::length(toGoal) > ik::kTiny)
        {
            // The spine shares one turn evenly, then the head takes its part of what is left.
            const glm::quat whole = ik::Turn(h->rotation() * axis, toGoal);
            const std::size_t spineCount = chain.size() - 1;
            // An even split by list length: a body weight of 0.8 over four entries turns each
            // present bone by 0.2 of the whole.
            for (std::size_t i = 0; i < spineCount; ++i)
                if (chain[i])
                    ik::TurnBy(*chain[i], whole, ik::Clamp01(bodyWeight) / static_cast<float>(spineCount));
            // The head's direction is taken after the spine has turned, otherwise it would repeat
            // a turn already made.
            const glm::vec3 rest = goal - h->position();
            if (glm::length(rest) > ik::kTiny)
                ik::TurnBy(*h, ik::Turn(h->rotation() * axis, rest), ik::Clamp01(headWeight));
        }
    }
    ik::BlendAndKeep(_memo, chain.size(), w);
}

void LookAtIK::Register(TypeRegistry& r)
{
    r.Component<LookAtIK>("LookAtIK")
        .Field("target", &LookAtIK::target)
        .Field("weight", &LookAtIK::weight)
        .Field("bodyWeight", &LookAtIK::bodyWeight)
        .Field("headWeight", &LookAtIK::headWeight)
        .Field("head", &LookAtIK::head)
        .Field("spine", &LookAtIK::spine)
        .Field("axis", &LookAtIK::axis)
        .Op("SetWeight", &LookAtIK::SetWeight);
}
} // namespace engine
