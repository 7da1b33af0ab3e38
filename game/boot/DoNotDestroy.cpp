// Objects that outlive the scene they were authored in.
#include "game/boot/DoNotDestroy.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void DoNotDestroy::Awake()
{
    world().DontDestroyOnLoad(gameObject());
}

void DoNotDestroy::Register(engine::TypeRegistry& r)
{
    r.Component<DoNotDestroy>("DoNotDestroy");
}
} // namespace game
