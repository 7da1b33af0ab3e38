/*
 * Passes the player's contacts on to a breakable as damage, then reads the breakable's state back
 * to decide whether to swap the intact body for the debris.
 */
#include "game/enemies/BreakableHitTrigger.h"
#include "engine/Registry.h"
#include "engine/physics/Collider.h"
#include "game/enemies/BreakableOnTheWayController.h"

namespace game
{
void BreakableHitTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (!breakable || !other.gameObject()->CompareTag("Player")) return;
    // Contacts after the break are ignored, so the swap below happens once per break.
    if (breakable->_state == BreakableState::Dead) return;
    breakable->Hit(damage);
    // Hit sets Dead before it returns, so this sees the result of the blow just landed.
    if (breakable->_state != BreakableState::Dead) return;
    if (intactBody) intactBody->SetActive(false);
    if (debris) debris->SetActive(true);
}

void BreakableHitTrigger::Register(engine::TypeRegistry& r)
{
    r.Component<BreakableHitTrigger>("BreakableHitTrigger")
        .Field("breakable", &BreakableHitTrigger::breakable)
        .Field("damage", &BreakableHitTrigger::damage)
        .Field("intactBody", &BreakableHitTrigger::intactBody)
        .Field("debris", &BreakableHitTrigger::debris);
}
} // namespace game
