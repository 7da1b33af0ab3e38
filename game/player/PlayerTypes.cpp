// The player subsystem's types, in registration order.
#include "game/player/SwipeController.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void RegisterPlayerTypes(engine::TypeRegistry& r)
{
    ZefaPlayerController::Register(r);
    SwipeController::Register(r);
}
} // namespace game
