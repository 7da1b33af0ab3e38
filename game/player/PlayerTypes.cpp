// The player subsystem's types, in registration order.
#include "game/player/BreakApart.h"
#include "game/player/ObstacleCollider.h"
#include "game/player/PlayerActiveState.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerColliderChecking.h"
#include "game/player/PlayerSetup.h"
#include "game/player/DragController.h"
#include "game/player/DragMover.h"
#include "game/player/MotionDetect.h"
#include "game/player/MouseDrag.h"
#include "game/player/PlayerControllerZefaDevDavek.h"
#include "game/player/PlayerMovementController.h"
#include "game/player/SwipeController.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
// Passes one registry through every player component's own Register, which supplies the type's
// name and, where it has them, its fields and operations. A new player component needs a line here
// as well as its include, since defining its Register alone does not call it. The order of these
// calls is the registration order; the order of the includes has no effect on it.
void RegisterPlayerTypes(engine::TypeRegistry& r)
{
    ZefaPlayerController::Register(r);
    SwipeController::Register(r);
    ObstacleCollider::Register(r);
    PlayerCollider::Register(r);
    PlayerColliderChecking::Register(r);
    PlayerActiveState::Register(r);
    PlayerSetup::Register(r);
    BreakApart::Register(r);
    DragController::Register(r);
    DragMover::Register(r);
    PlayerMovementController::Register(r);
    MouseDrag::Register(r);
    MotionDetect::Register(r);
    PlayerControllerZefaDevDavek::Register(r);
}
} // namespace game
