/*
 * Fills and shows a popup with a coin count, and hides it again with a sound. Opening sets the
 * texts and resets the inner panels before the popup itself is activated. Every widget is
 * optional: a missing one is skipped and the rest still work.
 */
#include "game/ui/FeedbackMenu.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/audio/Sfx.h"
#include "game/level/Partners.h"

namespace game
{
void FeedbackMenu::Awake()
{
    if (feedbackMenu) feedbackMenu->SetActive(false);
}

void FeedbackMenu::DisableAllPanels()
{
    if (coinEarnedPanel) coinEarnedPanel->SetActive(false);
}

void FeedbackMenu::OpenCoinEarnedPanel(int coinCount)
{
    if (feedBackTitleText) feedBackTitleText->text = "You have";
    // Must come before the activation below, because it hides the coin panel as well.
    DisableAllPanels();
    if (coinEarnedPanel) coinEarnedPanel->SetActive(true);
    if (coinEarnedCoinCountText) coinEarnedCoinCountText->text = std::to_string(coinCount);
    if (feedbackMenu) feedbackMenu->SetActive(true);
}

void FeedbackMenu::CloseBtn()
{
    // The player is looked up at each press, and the popup closes even when none is found.
    if (auto* sounds = world().FindObjectOfType<ISoundEffects>()) sounds->PlaySFX(Sfx::FeedbackClose);
    if (feedbackMenu) feedbackMenu->SetActive(false);
}

void FeedbackMenu::Register(engine::TypeRegistry& r)
{
    r.Component<FeedbackMenu>("FeedbackMenu")
        .Field("feedbackMenu", &FeedbackMenu::feedbackMenu)
        .Field("feedBackTitleText", &FeedbackMenu::feedBackTitleText)
        .Field("coinEarnedPanel", &FeedbackMenu::coinEarnedPanel)
        .Field("coinEarnedCoinCountText", &FeedbackMenu::coinEarnedCoinCountText)
        .Op("DisableAllPanels", &FeedbackMenu::DisableAllPanels)
        .Op("OpenCoinEarnedPanel", &FeedbackMenu::OpenCoinEarnedPanel)
        .Op("CloseBtn", &FeedbackMenu::CloseBtn);
}
} // namespace game
