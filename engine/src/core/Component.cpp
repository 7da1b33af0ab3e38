// Component accessors and the timed-sequence entry points.
#include "engine/Component.h"
#include "CoroutineScheduler.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine
{
Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }
const std::string& Component::name() const { return _gameObject->name; }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool value)
{
    if (_enabled == value) return;
    _enabled = value;
    if (!_gameObject->activeInHierarchy()) return;
    if (value)
    {
        world().Wake(this);
        world().EnableComponent(this);
    }
    else
        world().DisableComponent(this);
}

Coroutine Component::StartCoroutine(Routine routine)
{
    // A sequence cannot start on an inactive object, as in the engine the game was designed for.
    if (!_gameObject->activeInHierarchy() || IsDestroying()) return {};
    return world().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine coroutine)
{
    if (coroutine) world().scheduler().Stop(coroutine.id);
}

void Component::StopAllCoroutines() { world().scheduler().StopAll(this); }
} // namespace engine
