/*
 * Registers the start marker's flag and speed as data fields; playerPosition is left out because
 * Awake fills it.
 */
#include "game/player/PlayerSetup.h"
#include "engine/Registry.h"

namespace game
{
void PlayerSetup::Register(engine::TypeRegistry& r)
{
    r.Component<PlayerSetup>("PlayerSetup")
        .Field("dontUsePlayerPosition", &PlayerSetup::dontUsePlayerPosition)
        .Field("characterSpeed", &PlayerSetup::characterSpeed);
}
} // namespace game
