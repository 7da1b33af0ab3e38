// Aim, look-at and two-bone limb solvers; each blends from the remembered pose by its weights.
#include "engine/ik/IK.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine
{
namespace
{
// Poses bones after other code has moved them, in three ways: aiming a chain, turning a spine and
// head, and bending two-bone limbs. Each LateUpdate first restores the base pose through
// IkPoseMemo, then solves in world space, and finally keeps what it wrote. That order stops one
// frame's correction from being added to the next. The chain solvers blend local rotations by
// weight at the end, while the limb solver puts its weights into the goal and the end rotation.
constexpr float kTiny = 1e-6f;

// NaN needs its own test because std::clamp would hand it back unchanged; here it counts as zero
// weight.
float Clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

/// The world rotation that turns direction `from` onto `to` (both non-zero).
glm::quat Turn(glm::vec3 from, glm::vec3 to)
{
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

/// Any unit vector at right angles to v.
glm::vec3 Perpendicular(glm::vec3 v)
{
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// Slerps from no rotation to the full delta, so a 90 degree turn at fraction 0.5 adds 45 degrees.
// Multiplying on the left applies the turn about world axes.
void TurnBy(Transform& t, glm::quat worldDelta, float fraction)
{
    if (fraction <= 0.0f) return;
    t.SetRotation(glm::normalize(glm::slerp(glm::quat(1, 0, 0, 0), worldDelta, fraction) * t.rotation()));
}

/// Restores each bone's base pose, growing the memo list to match.
void RestoreAll(std::vector<IkPoseMemo>& memo, const std::vector<Transform*>& bones)
{
    // The list only grows, so a shorter chain leaves its surplus entries unused.
    if (memo.size() < bones.size()) memo.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i)
        memo[i].Restore(bones[i]);
}

// Mixes in local space from the base rotation to the solved one, so a weight of 0 gives back the
// base. Keep must follow the blend, because Restore compares against the pose actually left on the
// bone.
void BlendAndKeep(std::vector<IkPoseMemo>& memo, std::size_t count, float w)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        IkPoseMemo& m = memo[i];
        if (!m.bone) continue;
        if (w < 1.0f) m.bone->SetLocalRotation(glm::slerp(m.baseRotation, m.bone->localRotation(), w));
        m.Keep();
    }
}
} // namespace

// A bone still holding exactly the pose Keep recorded has not been moved since, so its old base is
// put back. Any other pose becomes the new base. With a base of 10 degrees and a solved 30,
// reading 30 returns to 10, while reading 12 makes 12 the base.
void IkPoseMemo::Restore(Transform* t)
{
    // A slot handed a different bone must not reuse the previous bone's base pose.
    if (t != bone) valid = false;
    bone = t;
    if (!t) return;
    if (!valid || t->localRotation() != solvedRotation || t->localPosition() != solvedPosition)
    {
        baseRotation = t->localRotation();
        basePosition = t->localPosition();
        valid = true;
    }
    t->SetLocalRotation(baseRotation);
    t->SetLocalPosition(basePosition);
}

void IkPoseMemo::Keep()
{
    if (!bone) return;
    solvedRotation = bone->localRotation();
    solvedPosition = bone->localPosition();
}

void AimIK::SetWeight(float value)
{
    weight = Clamp01(value);
}

void AimIK::LateUpdate()
{
    std::vector<Transform*> chain;
    for (const AimIKBone& b : bones)
        chain.push_back(b.transform.Get());
    RestoreAll(_memo, chain);
    // Without an explicit aim transform, the last bone in the list does the aiming.
    Transform* aim = aimTransform ? aimTransform.Get() : (chain.empty() ? nullptr : chain.back());
    const float w = Clamp01(weight);
    if (w > 0.0f && aim && target && glm::length(axis) > kTiny)
    {
        const glm::vec3 goal = target->position();
        for (int pass = 0; pass < std::clamp(iterations, 1, 32); ++pass)
            for (std::size_t i = 0; i < chain.size(); ++i)
            {
                if (!chain[i]) continue;
                const glm::vec3 toGoal = goal - aim->position();
                // Direction is undefined when the aim point sits on the goal; this leaves the
                // current pass, and the next one tests again.
                if (glm::length(toGoal) < kTiny) break;
                TurnBy(*chain[i], Turn(aim->rotation() * axis, toGoal), Clamp01(bones[i].weight));
            }
    }
    BlendAndKeep(_memo, chain.size(), w);
}

void LookAtIK::SetWeight(float value)
{
    weight = Clamp01(value);
}

void LookAtIK::LateUpdate()
{
    std::vector<Transform*> chain;
    for (const auto& s : spine)
        chain.push_back(s.Get());
    // The head goes last, even when null, so the spine count below is the chain's size less one.
    chain.push_back(head.Get());
    RestoreAll(_memo, chain);
    const float w = Clamp01(weight);
    Transform* h = head.Get();
    if (w > 0.0f && h && target && glm::length(axis) > kTiny)
    {
        const glm::vec3 goal = target->position();
        const glm::vec3 toGoal = goal - h->position();
        if (glm::length(toGoal) > kTiny)
        {
            // The spine shares one turn evenly, then the head takes its part of what is left.
            const glm::quat whole = Turn(h->rotation() * axis, toGoal);
            const std::size_t spineCount = chain.size() - 1;
            // Empty spine entries still count in the divisor, and their share is not passed on.
            // Three entries with a body weight of 0.6 get 0.2 of the turn each.
            for (std::size_t i = 0; i < spineCount; ++i)
                if (chain[i]) TurnBy(*chain[i], whole, Clamp01(bodyWeight) / static_cast<float>(spineCount));
            // Turning the spine may have moved and turned the head, so its remaining turn is
            // worked out afresh.
            const glm::vec3 rest = goal - h->position();
            if (glm::length(rest) > kTiny) TurnBy(*h, Turn(h->rotation() * axis, rest), Clamp01(headWeight));
        }
    }
    BlendAndKeep(_memo, chain.size(), w);
}

// Works in world space and in a fixed order: bend, swing, twist. The bend sets the distance from
// upper to end, the swing sets its direction, and the twist chooses which way the middle joint
// points.
void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, glm::vec3 goal, const Transform* pole)
{
    const glm::vec3 a = upper.position(), b = middle.position(), c = end.position();
    const float lab = glm::distance(a, b), lbc = glm::distance(b, c);
    // A bone without length has no direction, and would put a zero in the divisor below.
    if (lab < kTiny || lbc < kTiny) return;
    const float reach = std::clamp(glm::distance(a, goal), std::abs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);

    // 1. Bend the middle joint to the angle whose triangle spans `reach`.
    const glm::vec3 u = a - b, v = c - b;
    const float current = std::acos(std::clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1.0f, 1.0f));
    // Law of cosines for the angle at the middle joint: two bones of length 1 and a reach of 1
    // give acos(0.5), or 60 degrees.
    const float wanted =
        std::acos(std::clamp((lab * lab + lbc * lbc - reach * reach) / (2.0f * lab * lbc), -1.0f, 1.0f));
    glm::vec3 hinge = glm::cross(u, v);
    if (glm::length(hinge) < kTiny && pole) hinge = glm::cross(u, pole->position() - b);
    hinge = glm::length(hinge) < kTiny ? Perpendicular(u) : glm::normalize(hinge);
    // The hinge is u cross v, so a positive angle opens the joint and a negative one closes it:
    // going from 90 to 60 degrees turns by -30.
    middle.SetRotation(glm::normalize(glm::angleAxis(wanted - current, hinge) * middle.rotation()));

    // 2. Swing the whole limb so that its end lies on the line toward the goal.
    const glm::vec3 toGoal = goal - a;
    if (glm::length(toGoal) < kTiny) return;
    const glm::vec3 toEnd = end.position() - a;
    if (glm::length(toEnd) > kTiny) upper.SetRotation(glm::normalize(Turn(toEnd, toGoal) * upper.rotation()));

    // 3. Twist about that line so the middle joint points toward the pole.
    if (!pole) return;
    const glm::vec3 line = glm::normalize(toGoal);
    // Removes the part of p that runs along the line, leaving only the sideways offset that a
    // twist can change.
    auto flat = [&](glm::vec3 p) { return p - line * glm::dot(p, line); };
    const glm::vec3 from = flat(middle.position() - a), to = flat(pole->position() - a);
    if (glm::length(from) < kTiny || glm::length(to) < kTiny) return;
    upper.SetRotation(glm::normalize(Turn(from, to) * upper.rotation()));
}

void FullBodyIK::SetWeight(float value)
{
    weight = Clamp01(value);
}

// Uses slots at, at + 1 and at + 2 for upper, middle and end. They are restored before the end is
// read, so the goal is mixed from the base pose.
void FullBodyIK::Solve(IKEffector& e, std::size_t at)
{
    std::vector<Transform*> limb{e.upper.Get(), e.middle.Get(), e.bone.Get()};
    for (std::size_t i = 0; i < limb.size(); ++i)
        _memo[at + i].Restore(limb[i]);
    Transform* end = e.bone.Get();
    const float pw = Clamp01(e.positionWeight) * Clamp01(weight);
    const float rw = Clamp01(e.rotationWeight) * Clamp01(weight);
    if (end && e.target && (pw > 0.0f || rw > 0.0f))
    {
        const glm::vec3 goal = glm::mix(end->position(), e.target->position(), pw);
        if (pw > 0.0f)
        {
            // With either upper joint missing there is nothing to bend, so the end bone itself is
            // moved.
            if (e.upper && e.middle)
                SolveTwoBone(*e.upper, *e.middle, *end, goal, e.bendGoal.Get());
            else
                end->SetPosition(goal);
        }
        if (rw > 0.0f) end->SetRotation(glm::slerp(end->rotation(), e.target->rotation(), rw));
    }
    // Runs even when nothing was solved, so the memo matches the pose the limb now has.
    for (std::size_t i = 0; i < limb.size(); ++i)
        _memo[at + i].Keep();
}

void FullBodyIK::LateUpdate()
{
    if (_memo.size() < 12) _memo.resize(12);
    Solve(leftHand, 0);
    Solve(rightHand, 3);
    Solve(leftFoot, 6);
    Solve(rightFoot, 9);
}
} // namespace engine
