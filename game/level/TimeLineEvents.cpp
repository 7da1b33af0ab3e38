#include "game/level/TimeLineEvents.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "game/level/EventingScript.h"

namespace game
{
void TimeLineEvents::Awake()
{
    _eventingScripts.clear();
    for (engine::Transform* child : transform()->children())
        _eventingScripts.emplace_back(child->gameObject()->GetComponent<EventingScript>());
}

void TimeLineEvents::ExecuteNextEvent()
{
    // Every child is one slot: an empty slot uses up its signal, so the k-th signal always plays the
    // k-th child and a missing script never shifts the later ones.
    if (_currentEventInd >= static_cast<int32_t>(_eventingScripts.size())) return;
    engine::Ref<EventingScript> script = _eventingScripts[static_cast<std::size_t>(_currentEventInd)];
    _currentEventInd += 1;
    if (script) script->ExecuteEvents();
}

void TimeLineEvents::Register(engine::TypeRegistry& r)
{
    r.Component<TimeLineEvents>("TimeLineEvents").Op("ExecuteNextEvent", &TimeLineEvents::ExecuteNextEvent);
}
} // namespace game
