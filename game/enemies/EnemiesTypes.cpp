// The enemy and stage-watcher types, one line each; every type registers itself beside its own source.
#include "engine/Registry.h"
#include "game/enemies/BreakableHitTrigger.h"
#include "game/enemies/BreakableOnTheWayController.h"
#include "game/enemies/Flicker.h"
#include "game/enemies/HexStageStarter.h"
#include "game/enemies/NavMashCustomerAI.h"
#include "game/enemies/PEDestoryTimed.h"
#include "game/enemies/Thrower.h"
#include "game/enemies/ZombieController.h"
#include "game/enemies/ZombieDamageController.h"
#include "game/enemies/ZombieState.h"
#include "game/enemies/ZombieTrap.h"
#include "game/enemies/ZombiesDiedCallbackEvent.h"
#include "game/enemies/testCollider.h"

namespace game
{
// Hands the one registry to each listed type in turn. A new enemy component needs its own line
// here as well as its Register method.
void RegisterEnemiesTypes(engine::TypeRegistry& r)
{
    // The zombie enums go in ahead of ZombieController, whose registered fields use them.
    // BreakableOnTheWayController needs no such line, as its own Register adds BreakableState
    // before the component.
    RegisterZombieEnums(r);
    ZombieController::Register(r);
    ZombieDamageController::Register(r);
    Flicker::Register(r);
    ZombiesDiedCallbackEvent::Register(r);
    BreakableOnTheWayController::Register(r);
    BreakableHitTrigger::Register(r);
    testCollider::Register(r);
    HexStageStarter::Register(r);
    Thrower::Register(r);
    NavMashCustomerAI::Register(r);
    PEDestoryTimed::Register(r);
    ZombieTrap::Register(r);
}
} // namespace game
