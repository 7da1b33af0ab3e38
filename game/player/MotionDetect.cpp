// Movement since the last frame charges the amplitude; it decays at decayRate squared per second.
#include "game/player/MotionDetect.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>

namespace game
{
glm::vec4 MotionDetect::CurrentRotation() const
{
    const glm::quat q = transform()->rotation();
    const glm::vec4 v(q.x, q.y, q.z, q.w);
    // From (0, 0, 0, 1) to (0, 0, 0, -1) the dot product is -1, so the sign flips and the
    // difference is zero.
    return glm::dot(v, lastRot) < 0.0f ? -v : v;
}

void MotionDetect::Start()
{
    // Seeding from the current pose keeps the first update from counting the distance from the
    // origin as movement.
    lastPos = transform()->position();
    const glm::quat q = transform()->rotation();
    lastRot = {q.x, q.y, q.z, q.w};
    amp = 0.0f;
}

void MotionDetect::Update()
{
    const glm::vec4 rot = CurrentRotation();
    const glm::vec3 pos = transform()->position();
    rotVec = lastRot - rot;
    speedVec = lastPos - pos;
    movementDelta =
        glm::length(speedVec) + 0.25f * (std::abs(rotVec.x) + std::abs(rotVec.y) + std::abs(rotVec.z));
    const float dt = world().time.deltaTime;
    amp += sensitivity * dt * movementDelta;
    // At the default rate 0.2 this takes 0.04 per second, so an amplitude of 1 fades in 25 seconds
    // at rest. The clamp below stops it at zero.
    amp -= decayRate * decayRate * dt;
    amp = std::clamp(amp, 0.0f, maxAmplitude);
    if (targetMat) targetMat->SetFloat("_Amp", amp);
    lastPos = pos;
    // The sign-aligned rotation is stored, so the next frame compares against the same side.
    lastRot = rot;
}

void MotionDetect::Register(engine::TypeRegistry& r)
{
    r.Component<MotionDetect>("MotionDetect")
        .Field("targetMat", &MotionDetect::targetMat)
        .Field("sensitivity", &MotionDetect::sensitivity)
        .Field("decayRate", &MotionDetect::decayRate)
        .Field("maxAmplitude", &MotionDetect::maxAmplitude);
}
} // namespace game
