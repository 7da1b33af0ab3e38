/*
 * Registers TetrisBlockMove as a component by name, without fields or operations.
 */
#include "game/mechanics/TetrisBlockMove.h"
#include "engine/Registry.h"

namespace game
{
void TetrisBlockMove::Register(engine::TypeRegistry& r)
{
    r.Component<TetrisBlockMove>("TetrisBlockMove");
}
} // namespace game
