// FullBodyIK: two-bone limbs bent so hands and feet reach their effector targets.
#include "engine/ik/FullBodyIK.h"
#include "IkMath.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>

namespace engine
{
// Poses four limbs, one after another, so that each end bone moves and turns toward its effector's
// target. LateUpdate gives each limb three memo slots; Solve restores the base pose, scales the
// effector's weights by the component's weight, and leaves the bending to SolveTwoBone when both
// upper joints exist. The resulting pose is then kept, so that the next frame can tell it from a
// newly written one.
void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, glm::vec3 goal, const Transform* pole)
{
    const glm::vec3 a = upper.position(), b = middle.position(), c = end.position();
    const float lab = glm::distance(a, b), lbc = glm::distance(b, c);
    if (lab < ik::kTiny || lbc < ik::kTiny) return;
    // The three sides must form a real triangle. With bones of 3 and 2 the reach stays between
    // 1.0001 and 4.9999, so a goal 8 away leaves the limb almost straight.
    const float reach = std::clamp(glm::distance(a, goal), std::abs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);

    // 1. Bend the middle joint to the angle whose triangle spans `reach`.
    const glm::vec3 u = a - b, v = c - b;
    const float current = std::acos(std::clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1.0f, 1.0f));
    const float wanted =
        std::acos(std::clamp((lab * lab + lbc * lbc - reach * reach) / (2.0f * lab * lbc), -1.0f, 1.0f));
    glm::vec3 hinge = glm::cross(u, v);
    // A straight limb has no bend plane of its own, so the pole supplies one.
    if (glm::length(hinge) < ik::kTiny && pole) hinge = glm::cross(u, pole->position() - b);
    hinge = glm::length(hinge) < ik::kTiny ? ik::Perpendicular(u) : glm::normalize(hinge);
    middle.SetRotation(glm::normalize(glm::angleAxis(wanted - current, hinge) * middle.rotation()));

    // 2. Swing the whole limb so that its end lies on the line toward the goal.
    const glm::vec3 toGoal = goal - a;
    if (glm::length(toGoal) < ik::kTiny) return;
    // The end is read again here because the bend has changed where it lies.
    const glm::vec3 toEnd = end.position() - a;
    if (glm::length(toEnd) > ik::kTiny)
        upper.SetRotation(glm::normalize(ik::Turn(toEnd, toGoal) * upper.rotation()));

    // 3. Twist about that line so the middle joint points toward the pole.
    if (!pole) return;
    const glm::vec3 line = glm::normalize(toGoal);
    auto flat = [&](glm::vec3 p) { return p - line * glm::dot(p, line); };
    const glm::vec3 from = flat(middle.position() - a), to = flat(pole->position() - a);
    // A middle joint or pole lying on the line gives no sideways direction to twist by.
    if (glm::length(from) < ik::kTiny || glm::length(to) < ik::kTiny) return;
    upper.SetRotation(glm::normalize(ik::Turn(from, to) * upper.rotation()));
}

void FullBodyIK::SetWeight(float value)
{
    weight = ik::Clamp01(value);
}

void FullBodyIK::Solve(IKEffector& e, std::size_t at)
{
    std::vector<Transform*> limb{e.upper.Get(), e.middle.Get(), e.bone.Get()};
    for (std::size_t i = 0; i < limb.size(); ++i)
        _memo[at + i].Restore(limb[i]);
    Transform* end = e.bone.Get();
    const float pw = ik::Clamp01(e.positionWeight) * ik::Clamp01(weight);
    const float rw = ik::Clamp01(e.rotationWeight) * ik::Clamp01(weight);
    if (end && e.target && (pw > 0.0f || rw > 0.0f))
    {
        // Position weight acts on the goal, not on the solved joints: at 0.25, a target 8 units
        // from the end gives a goal 2 units away.
        const glm::vec3 goal = glm::mix(end->position(), e.target->position(), pw);
        if (pw > 0.0f)
        {
            if (e.upper && e.middle)
                SolveTwoBone(*e.upper, *e.middle, *end, goal, e.bendGoal.Get());
            else
                end->SetPosition(goal);
        }
        // Rotation comes last, since turning the upper joints can also turn the end.
        if (rw > 0.0f) end->SetRotation(glm::slerp(end->rotation(), e.target->rotation(), rw));
    }
    for (std::size_t i = 0; i < limb.size(); ++i)
        _memo[at + i].Keep();
}

void FullBodyIK::LateUpdate()
{
    // Four limbs of three slots; Solve indexes the list without checking its size.
    if (_memo.size() < 12) _memo.resize(12);
    Solve(leftHand, 0);
    Solve(rightHand, 3);
    Solve(leftFoot, 6);
    Solve(rightFoot, 9);
}

void FullBodyIK::Register(TypeRegistry& r)
{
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
