// The level-flow types, one line each; every type registers itself beside its own source.
#include "engine/Registry.h"
#include "game/level/ActivateObject.h"
#include "game/level/CamControlTrigger.h"
#include "game/level/CamSetup.h"
#include "game/level/CameraSetup.h"
#include "game/level/CutSceneScript.h"
#include "game/level/DeactivateMe.h"
#include "game/level/DifficultySetup.h"
#include "game/level/DuelArena.h"
#include "game/level/EventingScript.h"
#include "game/level/FinishCollider.h"
#include "game/level/GameManager.h"
#include "game/level/IsActive.h"
#include "game/level/IsFinal.h"
#include "game/level/KillPlayer.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/ObjectActivatorWithTimer.h"
#include "game/level/SpawnSideKickSetup.h"
#include "game/level/StageSetupSimple.h"
#include "game/level/StaticZombie.h"
#include "game/level/StaticZombieSetup.h"
#include "game/level/TimeLineEvents.h"
#include "game/level/TriggerManager.h"
#include "game/level/ZombieBehaviour.h"

namespace game
{
// Passes one registry through every level-flow type's own registration, so a new type needs a call
// here besides a Register of its own. Parts come before the types that hold them: BossZombieLives
// goes ahead of StaticZombie, whose lives field is a list of them, and StaticZombie goes ahead of
// StaticZombieSetup, which stores one by value.
void RegisterLevelTypes(engine::TypeRegistry& r)
{
    CamSetup::Register(r);
    // A free function, since an enum has no static member to call. It runs before StaticZombie,
    // whose two behaviour fields are enums.
    RegisterZombieBehaviours(r);
    BossZombieLives::Register(r);
    StaticZombie::Register(r);
    PlayAnimator::Register(r);
    SetAnimatorSpeed::Register(r);
    Eventing::Register(r);
    DifficultySetup::Register(r);
    LevelManagerSimple::Register(r);
    StageSetupSimple::Register(r);
    CamControlTrigger::Register(r);
    CameraSetup::Register(r);
    StaticZombieSetup::Register(r);
    EventingScript::Register(r);
    GameManager::Register(r);
    TriggerManager::Register(r);
    CutSceneScript::Register(r);
    TimeLineEvents::Register(r);
    ActivateObject::Register(r);
    DeactivateMe::Register(r);
    ObjectActivatorWithTimer::Register(r);
    KillPlayer::Register(r);
    FinishCollider::Register(r);
    IsActive::Register(r);
    IsFinal::Register(r);
    // Also registers SideKickSkinType, the element type of this component's list, so that enum has
    // no call of its own here.
    SpawnSideKickSetup::Register(r);
    DuelArena::Register(r);
}
} // namespace game
