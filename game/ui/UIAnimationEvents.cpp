// Animation events of the HUD panels, forwarded to the HUD.
#include "game/ui/UIAnimationEvents.h"
#include "engine/Registry.h"

namespace game
{
// Each operation bears the name of the UIManager method it calls, so a rename has to be made on
// both sides and in the string here.
void UIAnimationEvents::Register(engine::TypeRegistry& r)
{
    r.Component<UIAnimationEvents>("UIAnimationEvents")
        .Field("uiManager", &UIAnimationEvents::uiManager)
        .Op("UpdateLevelEndInfoSuccess", &UIAnimationEvents::UpdateLevelEndInfoSuccess)
        .Op("UpdateLevelEndGemTextSuccess", &UIAnimationEvents::UpdateLevelEndGemTextSuccess)
        .Op("ShowGameOverOffers", &UIAnimationEvents::ShowGameOverOffers)
        .Op("HideLevelId", &UIAnimationEvents::HideLevelId);
}

// Without a linked HUD the event is dropped, so the panel's animation can still play on its own.
void UIAnimationEvents::UpdateLevelEndInfoSuccess()
{
    if (uiManager) uiManager->UpdateLevelEndInfoSuccess();
}

void UIAnimationEvents::UpdateLevelEndGemTextSuccess()
{
    if (uiManager) uiManager->UpdateLevelEndGemTextSuccess();
}

void UIAnimationEvents::ShowGameOverOffers()
{
    if (uiManager) uiManager->ShowGameOverOffers();
}

// Repeats are harmless: the HUD ignores them until its next reset.
void UIAnimationEvents::HideLevelId()
{
    if (uiManager) uiManager->HideLevelId();
}
} // namespace game
