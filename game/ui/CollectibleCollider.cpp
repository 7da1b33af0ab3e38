/*
 * Forwards trigger contacts to the ICollectible component on the other object: entering calls
 * CrashedCollectible and leaving calls ExitCollectible. Objects without such a component are
 * ignored, and no state is kept between the two calls.
 */
#include "game/ui/CollectibleCollider.h"
#include "engine/Registry.h"
#include "engine/physics/Collider.h"
#include "game/player/ContactRoles.h"

namespace game
{
void CollectibleCollider::OnTriggerEnter(engine::Collider& other)
{
    if (auto* receiver = other.gameObject()->GetComponent<ICollectible>()) receiver->CrashedCollectible();
}

void CollectibleCollider::OnTriggerExit(engine::Collider& other)
{
    if (auto* receiver = other.gameObject()->GetComponent<ICollectible>()) receiver->ExitCollectible();
}

void CollectibleCollider::Register(engine::TypeRegistry& r)
{
    r.Component<CollectibleCollider>("CollectibleCollider");
}
} // namespace game
