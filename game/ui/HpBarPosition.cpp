// Copies the main camera's rotation and follows the owner at a fixed offset.
#include "game/ui/HpBarPosition.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"

namespace game
{
void HpBarPosition::Update()
{
    if (engine::Camera* cam = engine::Camera::Main(world()))
        transform()->SetRotation(cam->transform()->rotation());
    if (owner) transform()->SetPosition(owner->position() + glm::vec3(0.0f, distY, distZ));
}

void HpBarPosition::Register(engine::TypeRegistry& r)
{
    r.Component<HpBarPosition>("HpBarPosition")
        .Field("distY", &HpBarPosition::distY)
        .Field("distZ", &HpBarPosition::distZ)
        .Field("owner", &HpBarPosition::owner);
}
} // namespace game
