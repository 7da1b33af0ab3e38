// Animation events of the HUD panels, forwarded to the HUD.
#include "game/ui/UIAnimationEvents.h"

namespace game
{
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

void UIAnimationEvents::HideLevelId()
{
    if (uiManager) uiManager->HideLevelId();
}
} // namespace game
