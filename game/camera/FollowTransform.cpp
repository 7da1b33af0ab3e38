// Takes one object's position and another's heading (yaw) every frame, keeping its own pitch and roll.
#include "game/camera/FollowTransform.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void FollowTransform::Update()
{
    if (positionObj) transform()->SetPosition(positionObj->position());
    if (rotationObj)
    {
        const glm::vec3 e = transform()->eulerAngles();
        transform()->SetEulerAngles(glm::vec3(e.x, rotationObj->eulerAngles().y, e.z));
    }
}

void FollowTransform::Register(engine::TypeRegistry& r)
{
    r.Component<FollowTransform>("FollowTransform")
        .Field("positionObj", &FollowTransform::positionObj)
        .Field("rotationObj", &FollowTransform::rotationObj);
}
} // namespace game
