/*
 * Moves its object backward along its own forward axis on each update while `move` is set; scaling
 * `speed` by the frame's delta time keeps the pace independent of the frame rate.
 */
#include "game/ui/MoveCollectibles.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void MoveCollectibles::Update()
{
    if (!move) return;
    transform()->Translate(-transform()->forward() * (speed * world().time.deltaTime));
}

void MoveCollectibles::Register(engine::TypeRegistry& r)
{
    r.Component<MoveCollectibles>("MoveCollectibles")
        .Field("move", &MoveCollectibles::move)
        .Field("speed", &MoveCollectibles::speed)
        .Field("growFactor", &MoveCollectibles::growFactor)
        .Field("stopGrowFactor", &MoveCollectibles::stopGrowFactor);
}
} // namespace game
