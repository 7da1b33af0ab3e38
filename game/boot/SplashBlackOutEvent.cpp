// The closing fade's event, passed to the splash of the running scene.
#include "game/boot/SplashBlackOutEvent.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/boot/SplashManager.h"

namespace game
{
void SplashBlackOutEvent::ActivateScene()
{
    if (auto* splash = world().FindObjectOfType<SplashManager>()) splash->ActivateScene();
}

void SplashBlackOutEvent::Register(engine::TypeRegistry& r)
{
    r.Component<SplashBlackOutEvent>("SplashBlackOutEvent")
        .Op("ActivateScene", &SplashBlackOutEvent::ActivateScene);
}
} // namespace game
