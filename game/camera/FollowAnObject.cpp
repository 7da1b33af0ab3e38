// Keeps to the centre line at the height and depth of the object it follows.
#include "game/camera/FollowAnObject.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void FollowAnObject::Update()
{
    if (!followObject) return;
    const glm::vec3 f = followObject->transform()->position();
    transform()->SetPosition(glm::vec3(0.0f, f.y, f.z));
}

void FollowAnObject::Register(engine::TypeRegistry& r)
{
    r.Component<FollowAnObject>("FollowAnObject").Field("followObject", &FollowAnObject::followObject);
}
} // namespace game
