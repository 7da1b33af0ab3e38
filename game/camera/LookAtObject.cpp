// Turns its object to face another, blending by frame time x `damp` each frame.
#include "game/camera/LookAtObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace game
{
void LookAtObject::Update()
{
    if (!lookAtObj) return;
    const glm::vec3 to = lookAtObj->position() - transform()->position();
    if (glm::length(to) < 1e-5f) return;
    const glm::quat from = transform()->rotation();
    transform()->LookAt(lookAtObj->position());
    const glm::quat goal = transform()->rotation();
    transform()->SetRotation(glm::slerp(from, goal, std::clamp(world().time.deltaTime * damp, 0.0f, 1.0f)));
}

void LookAtObject::Register(engine::TypeRegistry& r)
{
    r.Component<LookAtObject>("LookAtObject")
        .Field("lookAtObj", &LookAtObject::lookAtObj)
        .Field("damp", &LookAtObject::damp);
}
} // namespace game
