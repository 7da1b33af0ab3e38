// The level mechanics' types, in registration order.
#include "game/mechanics/BreakableTarget.h"
#include "game/mechanics/DollarRollGate.h"
#include "game/mechanics/SliderManager.h"
#include "game/mechanics/SliderManagerFinish.h"
#include "game/mechanics/SmoothUFOFollower.h"
#include "game/mechanics/SnakeFollow.h"
#include "game/mechanics/TouchAxes.h"
#include "game/mechanics/UFOCollisionChecker.h"
#include "game/mechanics/UFOManager.h"
#include "game/mechanics/X1X2GameController.h"

namespace game
{
// Passes one registry to the static Register of ten mechanics types, so a single call makes them
// all known. A type added to this group needs a line here; NailSalon and MakeupConveyor, for
// example, are not in the list, so this call does not register them.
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
}
} // namespace game
