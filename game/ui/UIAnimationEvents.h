// Receives the animation events of a HUD panel and hands them to the HUD: animation events reach only
// the components on the animator's own object, and the HUD sits on the root of the UI.
#pragma once
#include "engine/Component.h"
#include "game/ui/UIManager.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class UIAnimationEvents : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<UIManager> uiManager;

    void UpdateLevelEndInfoSuccess();
    void UpdateLevelEndGemTextSuccess();
    void ShowGameOverOffers();
    void HideLevelId();
};
} // namespace game
