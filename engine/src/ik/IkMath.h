// Small rotation helpers the solvers share.
#pragma once
#include "engine/Transform.h"
#include "engine/ik/IkPoseMemo.h"
#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <vector>

namespace engine::ik
{
inline constexpr float kTiny = 1e-6f;

inline float Clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

/// The world rotation that turns direction `from` onto `to` (both non-zero).
inline glm::quat Turn(glm::vec3 from, glm::vec3 to)
{
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

/// Any unit vector at right angles to v.
inline glm::vec3 Perpendicular(glm::vec3 v)
{
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

inline void TurnBy(Transform& t, glm::quat worldDelta, float fraction)
{
    if (fraction <= 0.0f) return;
    t.SetRotation(glm::normalize(glm::slerp(glm::quat(1, 0, 0, 0), worldDelta, fraction) * t.rotation()));
}

/// Restores each bone's base pose, growing the memo list to match.
inline void RestoreAll(std::vector<IkPoseMemo>& memo, const std::vector<Transform*>& bones)
{
    if (memo.size() < bones.size()) memo.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i)
        memo[i].Restore(bones[i]);
}

inline void BlendAndKeep(std::vector<IkPoseMemo>& memo, std::size_t count, float w)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        IkPoseMemo& m = memo[i];
        if (!m.bone) continue;
        if (w < 1.0f) m.bone->SetLocalRotation(glm::slerp(m.baseRotation, m.bone->localRotation(), w));
        m.Keep();
    }
}
} // namespace engine::ik
