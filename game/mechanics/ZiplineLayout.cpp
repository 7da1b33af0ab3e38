// Pipe scale, crane start and travel.
#include "game/mechanics/ZiplineLayout.h"
#include <cmath>

namespace game
{
// For a 30 m gap this gives 31 / 60, about 0.517, which makes the pipe 31 m long. A gap of zero
// gets the formula's limit, a one metre pipe.
float ZipScaleFactor(float d)
{
    // (d / 60) x ((d + 1) / d): the model's length over the gap plus a metre of overhang.
    return d > 0.0f ? (d / kPipeModelLength) * ((d + 1.0f) / d) : 1.0f / kPipeModelLength;
}

float ZipCraneStartZ(float d)
{
    // In the pipe's local units, where its ends lie at -30 and 30: a 30 m line starts at 2 / 0.5 -
    // 30 = -26, roughly 2 m in from the end.
    return d > 0.0f ? 2.0f / (d / kPipeModelLength) - kPipeModelLength / 2.0f : -kPipeModelLength / 2.0f;
}

float LayZipline(engine::Transform& pipe, engine::Transform& crane, glm::vec3 upper, glm::vec3 lower,
                 glm::vec3 forward)
{
    const glm::vec3 along = lower - upper;
    const float d = glm::length(along);
    const float scaleFactor = ZipScaleFactor(d);
    pipe.SetPosition((upper + lower) * 0.5f);
    float angle = 0.0f;
    // Lengths near zero would divide by zero, so the angle stays 0; the clamp keeps rounding from
    // pushing acos outside its domain.
    if (d > 1e-6f && glm::length(forward) > 1e-6f)
        angle =
            glm::degrees(std::acos(glm::clamp(glm::dot(along / d, glm::normalize(forward)), -1.0f, 1.0f)));
    pipe.SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(1.0f, 0.0f, 0.0f)));
    pipe.SetLocalScale(glm::vec3(1.0f, 1.0f, scaleFactor));
    crane.SetParent(&pipe, true);
    // Read after the pipe is scaled, so the inverse cancels the stretch the crane inherits as its
    // child.
    const float pipeZ = pipe.lossyScale().z;
    crane.SetLocalScale(glm::vec3(1.0f, 1.0f, pipeZ != 0.0f ? 1.0f / pipeZ : 1.0f));
    crane.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    crane.SetLocalPosition(glm::vec3(0.0f, 0.0f, ZipCraneStartZ(d)));
    return scaleFactor;
}

void MoveCrane(engine::Transform& crane, glm::vec3 end, float speed, float scaleFactor, float deltaTime)
{
    const glm::vec3 p = crane.localPosition();
    const glm::vec3 to = end - p;
    const float left = glm::length(to);
    const float step = scaleFactor != 0.0f ? speed / scaleFactor * deltaTime : 0.0f;
    // Lands exactly on the end, because ZiplineRider::Step compares positions for equality before
    // letting go.
    crane.SetLocalPosition(left <= step || left < 1e-6f ? end : p + to / left * step);
}

void SetShown(engine::GameObject* object, bool active)
{
    if (object) object->SetActive(active);
}
} // namespace game
