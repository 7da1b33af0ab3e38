/*
 * Registers TetrisMainController with its three object lists, so the registry knows them by name;
 * nothing here reads or changes the lists.
 */
#include "game/mechanics/TetrisMainController.h"
#include "engine/Registry.h"

namespace game
{
void TetrisMainController::Register(engine::TypeRegistry& r)
{
    r.Component<TetrisMainController>("TetrisMainController")
        .Field("tetrisBlockScripts", &TetrisMainController::tetrisBlockScripts)
        .Field("tetrisBoxGridMain", &TetrisMainController::tetrisBoxGridMain)
        .Field("TetrisObjeck", &TetrisMainController::TetrisObjeck);
}
} // namespace game
