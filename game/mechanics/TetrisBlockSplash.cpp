/*
 * Registers TetrisBlockSplash as a component by name, without fields or operations.
 */
#include "game/mechanics/TetrisBlockSplash.h"
#include "engine/Registry.h"

namespace game
{
void TetrisBlockSplash::Register(engine::TypeRegistry& r)
{
    r.Component<TetrisBlockSplash>("TetrisBlockSplash");
}
} // namespace game
