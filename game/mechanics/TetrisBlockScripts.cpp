/*
 * Registers the TetrisBlockScripts marker as a component by name, with no fields.
 */
#include "game/mechanics/TetrisBlockScripts.h"
#include "engine/Registry.h"

namespace game
{
void TetrisBlockScripts::Register(engine::TypeRegistry& r)
{
    r.Component<TetrisBlockScripts>("TetrisBlockScripts");
}
} // namespace game
