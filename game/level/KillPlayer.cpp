/*
 * Turns a trigger contact into a player smash. The collider itself must carry the "Player" tag,
 * while the controller may sit on a parent; without one the contact does nothing.
 */
#include "game/level/KillPlayer.h"
#include "engine/Registry.h"
#include "engine/physics/Collider.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void KillPlayer::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject()->CompareTag("Player")) return;
    if (auto* player = other.gameObject()->GetComponentInParent<ZefaPlayerController>())
        player->PlayerSmash();
}

void KillPlayer::Register(engine::TypeRegistry& r)
{
    r.Component<KillPlayer>("KillPlayer");
}
} // namespace game
