/*
 * Turns a physics trigger contact into a level win by calling GameWinFunction on the entering
 * object's own IFinish component, if present.
 */
#include "game/level/FinishCollider.h"
#include "engine/Registry.h"
#include "engine/physics/Collider.h"
#include "game/player/ContactRoles.h"

namespace game
{
void FinishCollider::OnTriggerEnter(engine::Collider& other)
{
    if (auto* finish = other.gameObject()->GetComponent<IFinish>()) finish->GameWinFunction();
}

void FinishCollider::Register(engine::TypeRegistry& r)
{
    r.Component<FinishCollider>("FinishCollider");
}
} // namespace game
