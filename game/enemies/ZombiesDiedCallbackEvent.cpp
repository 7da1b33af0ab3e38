/*
 * Polls a list of zombies each update and, when the whole list is in the Death state, runs the
 * event script and switches its own object off.
 */
#include "game/enemies/ZombiesDiedCallbackEvent.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "game/enemies/ZombieController.h"
#include "game/level/EventingScript.h"
#include "game/level/StaticZombieSetup.h"

namespace game
{
void ZombiesDiedCallbackEvent::Update()
{
    for (const auto& setup : zombies)
    {
        // A zombie that is only inactive is still alive: the watcher waits for its death.
        const auto* zombie =
            setup ? dynamic_cast<const ZombieController*>(setup->staticZombie.zombieController.Get())
                  : nullptr;
        // A missing setup or controller counts as not dead, so it holds the event back; an empty
        // list passes at once.
        if (!zombie || zombie->_zombieState != ZombieState::Death) return;
    }
    if (eventingScript) eventingScript->ExecuteEvents();
    // Turning the object off ends the polling; otherwise the script would run again on the next
    // update.
    gameObject()->SetActive(false);
}

void ZombiesDiedCallbackEvent::Register(engine::TypeRegistry& r)
{
    r.Component<ZombiesDiedCallbackEvent>("ZombiesDiedCallbackEvent")
        .Field("zombies", &ZombiesDiedCallbackEvent::zombies)
        .Field("eventingScript", &ZombiesDiedCallbackEvent::eventingScript);
}
} // namespace game
