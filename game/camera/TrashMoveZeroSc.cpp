// A marker on props that lie still; it does nothing by itself.
#include "game/camera/TrashMoveZeroSc.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void TrashMoveZeroSc::Register(engine::TypeRegistry& r)
{
    r.Component<TrashMoveZeroSc>("TrashMoveZeroSc");
}
} // namespace game
