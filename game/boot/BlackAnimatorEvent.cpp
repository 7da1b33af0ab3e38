// The fade animation's events, passed to the fade they belong to.
#include "game/boot/BlackAnimatorEvent.h"
#include "engine/Registry.h"
#include "game/boot/Black.h"

namespace game
{
// Lets animation events reach the fade by name; a handler whose references are unset does nothing.
void BlackAnimatorEvent::ActivateLoadingIndicator()
{
    if (black && black->loading) black->loading->SetActive(true);
}

void BlackAnimatorEvent::DeActivateLoadingIndicator()
{
    if (black && black->loading) black->loading->SetActive(false);
}

void BlackAnimatorEvent::GoToScene()
{
    // No scene name travels with the event: the fade loads the name last stored by BlackIn or
    // OpenScene, so one of them must have run before.
    if (black) black->GotoScene();
}

void BlackAnimatorEvent::Register(engine::TypeRegistry& r)
{
    r.Component<BlackAnimatorEvent>("BlackAnimatorEvent")
        .Field("black", &BlackAnimatorEvent::black)
        .Op("ActivateLoadingIndicator", &BlackAnimatorEvent::ActivateLoadingIndicator)
        .Op("DeActivateLoadingIndicator", &BlackAnimatorEvent::DeActivateLoadingIndicator)
        .Op("GoToScene", &BlackAnimatorEvent::GoToScene);
}
} // namespace game
