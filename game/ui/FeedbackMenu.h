// The feedback popup: "You have" and the coins just earned, with a close button.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class FeedbackMenu : public engine::Component
{
  public:
    /// The popup itself.
    engine::Ref<engine::GameObject> feedbackMenu;
    engine::Ref<engine::Text> feedBackTitleText;
    engine::Ref<engine::GameObject> coinEarnedPanel;
    engine::Ref<engine::Text> coinEarnedCoinCountText;

    void Awake() override;
    /// Hides every panel of the popup.
    void DisableAllPanels();
    void OpenCoinEarnedPanel(int coinCount);
    /// The close button: a click sound, and the popup hides.
    void CloseBtn();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
