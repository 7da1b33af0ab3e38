// Once per gate: the runner's chain grows or loses rolls.
#include "game/mechanics/DollarRollGate.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "game/mechanics/SnakeFollow.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
// Works once, for the first touch by an object tagged "Player".
void DollarRollGate::OnTriggerEnter(engine::Collider& other)
{
    if (_used || !other.gameObject()->CompareTag("Player")) return;
    auto* gm = world().FindObjectOfType<GameManager>();
    ZefaPlayerController* player = gm ? gm->_zefaPlayerController.Get() : nullptr;
    if (!player || !player->snakeFollow) return;
    // Set only after the player and its chain are found, so a touch without them does not use up
    // the gate.
    _used = true;
    // At most one of the two loops runs: change 3 adds three parts and the second bound is -3;
    // change -2 skips this loop and detaches two. Zero leaves the chain alone but still uses the
    // gate.
    for (int32_t i = 0; i < change; ++i)
        player->snakeFollow->AddBodyPart();
    for (int32_t i = 0; i < -change; ++i)
        player->DetachBodyPart();
    if (gm->_makeNoise) gm->_makeNoise->PlaySFX(change > 0 ? Sfx::DollarPickup : Sfx::BreakableHit);
    if (hideOnUse) gameObject()->SetActive(false);
}

void DollarRollGate::Register(engine::TypeRegistry& r)
{
    r.Component<DollarRollGate>("DollarRollGate")
        .Field("change", &DollarRollGate::change)
        .Field("hideOnUse", &DollarRollGate::hideOnUse);
}
} // namespace game
