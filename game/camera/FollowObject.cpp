// Moves straight towards a point 32 m under the object it follows, at most `interested` metres a frame.
#include "game/camera/FollowObject.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void FollowObject::LateUpdate()
{
    if (!following) return;
    const glm::vec3 f = following->transform()->position();
    const glm::vec3 goal(f.x, f.y - 32.0f, f.z);
    const glm::vec3 p = transform()->position();
    const glm::vec3 to = goal - p;
    const float left = glm::length(to);
    transform()->SetPosition(left <= interested || left < 1e-6f ? goal : p + to / left * interested);
}

void FollowObject::Register(engine::TypeRegistry& r)
{
    r.Component<FollowObject>("FollowObject")
        .Field("following", &FollowObject::following)
        .Field("interested", &FollowObject::interested);
}
} // namespace game
