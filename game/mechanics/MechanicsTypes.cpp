// The level mechanics' types, one line each; every type registers itself beside its own source.
#include "engine/Registry.h"
#include "game/mechanics/CostumeHolder.h"
#include "game/mechanics/CostumeKeeper.h"
#include "game/mechanics/HandPositionChanger.h"
#include "game/mechanics/Inventory.h"
#include "game/mechanics/JewelType.h"
#include "game/mechanics/JewelleryHolder.h"
#include "game/mechanics/WomanBigController.h"

namespace game
{
void RegisterMechanicsTypes(engine::TypeRegistry& r)
{
    JewelleryHolder::Register(r);
    WomanBigController::Register(r);
    JewelType::Register(r);
    CostumeKeeper::Register(r);
    HandPositionChanger::Register(r);
    Inventory::Register(r);
    CostumeHolder::Register(r);
}
} // namespace game
