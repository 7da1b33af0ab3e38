// The duel's timing bar.
#include "game/ui/DamageIndicator.h"

namespace game
{
void DamageIndicator::Start()
{
    HideDamageIndicator();
}

void DamageIndicator::HideDamageIndicator()
{
    if (backgroundBar) backgroundBar->SetActive(false);
    if (indicator) indicator->SetActive(false);
}

void DamageIndicator::ActivateDamageIndicator()
{
    if (backgroundBar) backgroundBar->SetActive(true);
    if (indicator) indicator->SetActive(true);
}

void DamageIndicator::StopPlaying()
{
    if (indicatorAnimator) indicatorAnimator->SetEnabled(false);
}

void DamageIndicator::StartPlaying()
{
    if (indicatorAnimator) indicatorAnimator->SetEnabled(true);
}
} // namespace game
