// Smooth glide toward the mover's target.
#include "game/camera/CameraSmoothFollowZefa.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/camera/CameraMath.h"
#include <algorithm>

namespace game
{
// Glides the object toward a target whose pose is read anew each frame, so a moving target is
// followed. `MoveTo` only stores the order and `Update` does the work; `refPos` isn't reset, so a
// new target inherits the current speed.
void CameraSmoothFollowZefa::MoveTo(engine::Transform* newTarget, float newMovementTime,
                                    float newRotationSpeed)
{
    movementTime = newMovementTime;
    rotationSpeed = newRotationSpeed;
    target = newTarget;
}

void CameraSmoothFollowZefa::Update()
{
    if (!target) return;
    const float dt = world().time.deltaTime;
    engine::Transform* t = transform();
    t->SetPosition(SmoothDamp(t->position(), target->position(), refPos, movementTime, dt));
    // At speed 0.1 a frame of 0.02 s turns 0.002 of the remaining angle, so the turn slows as it
    // nears the target.
    t->SetRotation(glm::slerp(t->rotation(), target->rotation(), std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
}

void CameraSmoothFollowZefa::Register(engine::TypeRegistry& r)
{
    r.Component<CameraSmoothFollowZefa>("CameraSmoothFollowZefa")
        .Field("target", &CameraSmoothFollowZefa::target)
        .Field("movementTime", &CameraSmoothFollowZefa::movementTime)
        .Field("rotationSpeed", &CameraSmoothFollowZefa::rotationSpeed);
}
} // namespace game
