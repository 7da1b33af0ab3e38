// Eases its object after a target, 0.1 of the way each physics step, at an offset.
#include "game/camera/CameraMovement.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void CameraMovement::FixedUpdate()
{
    if (!target) return;
    const glm::vec3 p = transform()->position();
    transform()->SetPosition(p + (target->position() + offset - p) * 0.1f);
}

void CameraMovement::Register(engine::TypeRegistry& r)
{
    r.Component<CameraMovement>("CameraMovement")
        .Field("target", &CameraMovement::target)
        .Field("offset", &CameraMovement::offset);
}
} // namespace game
