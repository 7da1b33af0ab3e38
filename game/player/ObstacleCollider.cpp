/*
 * Forwards a trigger contact to the obstacle receiver on the other collider's object, and does
 * nothing when that object has none.
 */
#include "game/player/ObstacleCollider.h"
#include "engine/Registry.h"
#include "engine/physics/Collider.h"
#include "game/player/ContactRoles.h"

namespace game
{
void ObstacleCollider::OnTriggerEnter(engine::Collider& other)
{
    if (auto* obstacle = other.gameObject()->GetComponent<IObstacle>()) obstacle->CrashedObstacle();
}

void ObstacleCollider::Register(engine::TypeRegistry& r)
{
    r.Component<ObstacleCollider>("ObstacleCollider");
}
} // namespace game
