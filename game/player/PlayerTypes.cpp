// The player subsystem's types, in registration order.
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
void RegisterPlayerTypes(engine::TypeRegistry& r)
{
    ZefaPlayerController::Register(r);
    SwipeController::Register(r);
    DragController::Register(r);
    DragMover::Register(r);
    PlayerMovementController::Register(r);
    MouseDrag::Register(r);
    MotionDetect::Register(r);
    PlayerControllerZefaDevDavek::Register(r);
}
} // namespace game
