// The level mechanics' types, in registration order; every type registers itself beside its own source.
#include "engine/Registry.h"
#include "game/mechanics/BlockCrane.h"
#include "game/mechanics/BreakableTarget.h"
#include "game/mechanics/CostumeHolder.h"
#include "game/mechanics/CostumeKeeper.h"
#include "game/mechanics/DissolveObject.h"
#include "game/mechanics/DollarRollGate.h"
#include "game/mechanics/HandPositionChanger.h"
#include "game/mechanics/HousePackController.h"
#include "game/mechanics/Inventory.h"
#include "game/mechanics/JewelType.h"
#include "game/mechanics/JewelleryHolder.h"
#include "game/mechanics/LightScript.h"
#include "game/mechanics/LineWorker.h"
#include "game/mechanics/Liner.h"
#include "game/mechanics/MagnetDoorParticle.h"
#include "game/mechanics/MakeupConveyor.h"
#include "game/mechanics/MaterialChanger.h"
#include "game/mechanics/NailSalon.h"
#include "game/mechanics/PlacementManager.h"
#include "game/mechanics/PresetChanger.h"
#include "game/mechanics/SetPositionSTetrisScript.h"
#include "game/mechanics/SliderManager.h"
#include "game/mechanics/SliderManagerFinish.h"
#include "game/mechanics/SmoothUFOFollower.h"
#include "game/mechanics/SnakeFollow.h"
#include "game/mechanics/TetrisBlockMove.h"
#include "game/mechanics/TetrisBlockScripts.h"
#include "game/mechanics/TetrisBlockSplash.h"
#include "game/mechanics/TetrisBoxGridMain.h"
#include "game/mechanics/TetrisMainController.h"
#include "game/mechanics/TouchAxes.h"
#include "game/mechanics/TypeChanger.h"
#include "game/mechanics/UFOCollisionChecker.h"
#include "game/mechanics/UFOManager.h"
#include "game/mechanics/WomanBigController.h"
#include "game/mechanics/X1X2GameController.h"

namespace game
{
void RegisterMechanicsTypes(engine::TypeRegistry& r)
{
    X1X2GameController::Register(r);
    UFOCollisionChecker::Register(r);
    SmoothUFOFollower::Register(r);
    UFOManager::Register(r);
    TouchAxes::Register(r);
    BreakableTarget::Register(r);
    SliderManager::Register(r);
    SliderManagerFinish::Register(r);
    SnakeFollow::Register(r);
    DollarRollGate::Register(r);
    JewelleryHolder::Register(r);
    WomanBigController::Register(r);
    JewelType::Register(r);
    CostumeKeeper::Register(r);
    HandPositionChanger::Register(r);
    Inventory::Register(r);
    CostumeHolder::Register(r);
    TypeChanger::Register(r);
    HousePackController::Register(r);
    TetrisBoxGridMain::Register(r);
    TetrisMainController::Register(r);
    SetPositionSTetrisScript::Register(r);
    TetrisBlockMove::Register(r);
    TetrisBlockScripts::Register(r);
    TetrisBlockSplash::Register(r);
    PlacementManager::Register(r);
    Liner::Register(r);
    LightScript::Register(r);
    DissolveObject::Register(r);
    MaterialChanger::Register(r);
    PresetChanger::Register(r);
    LineWorker::Register(r);
    MagnetDoorParticle::Register(r);
    MakeupConveyor::Register(r);
    NailSalon::Register(r);
    BlockCrane::Register(r);
}
} // namespace game
