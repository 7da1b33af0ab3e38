// Height eased, distance held, x on the centre line; the holder's rotation is the level's.
#include "game/mechanics/SmoothUFOFollower.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>

namespace game
{
void SmoothUFOFollower::LateUpdate()
{
    if (!target) return;
    engine::Transform* t = transform();
    const glm::vec3 goal = target->position();
    const float height = glm::mix(t->position().y, goal.y + Offset.y,
                                  std::clamp(heightDamping * world().time.deltaTime, 0.0f, 1.0f));
    t->SetPosition(glm::vec3(0.0f, height, goal.z - Offset.z));
}

void SmoothUFOFollower::Register(engine::TypeRegistry& r)
{
    r.Component<SmoothUFOFollower>("SmoothUFOFollower")
        .Field("target", &SmoothUFOFollower::target)
        .Field("Offset", &SmoothUFOFollower::Offset)
        .Field("heightDamping", &SmoothUFOFollower::heightDamping);
}
} // namespace game
