/*
 * Turns a collider's entry into a trap's trigger into one call on the zombie that owns the
 * collider. The trap's kind picks the call, and the trap keeps no state of its own between
 * touches. The registered fields let scene data choose the kind and tune the hit.
 */
#include "game/enemies/ZombieTrap.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/physics/Collider.h"
#include "game/enemies/ZombieController.h"
#include "game/enemies/ZombieDamageController.h"

namespace game
{
void ZombieTrap::OnTriggerEnter(engine::Collider& other)
{
    auto* zombie = other.gameObject()->GetComponentInParent<ZombieController>();
    // Colliders with no zombie above them are ignored, and a body already dead sets off nothing
    // more.
    if (!zombie || zombie->dead()) return;
    switch (kind)
    {
    case ZombieTrapKind::GetHit:
        // A zombie without a damage controller loses no arm but still takes the hit below.
        if (auto* damageController = zombie->_damageController.Get())
        {
            if (cutsLeftArm) damageController->BreakLeftArm();
            if (cutsRightArm) damageController->BreakRightArm();
        }
        zombie->GetHitNew(damage, bodyPart);
        break;
    case ZombieTrapKind::Blow:
        zombie->Blow(true);
        break;
    case ZombieTrapKind::Painter:
        zombie->DieWithPainter();
        break;
    case ZombieTrapKind::Vacuum:
        zombie->DieWithVacuum();
        break;
    }
}

void ZombieTrap::Register(engine::TypeRegistry& r)
{
    r.Enum<ZombieTrapKind>("ZombieTrapKind", {{"GetHit", 0}, {"Blow", 1}, {"Painter", 2}, {"Vacuum", 3}});
    r.Component<ZombieTrap>("ZombieTrap")
        .Field("kind", &ZombieTrap::kind)
        .Field("damage", &ZombieTrap::damage)
        .Field("bodyPart", &ZombieTrap::bodyPart)
        .Field("cutsLeftArm", &ZombieTrap::cutsLeftArm)
        .Field("cutsRightArm", &ZombieTrap::cutsRightArm);
}
} // namespace game
