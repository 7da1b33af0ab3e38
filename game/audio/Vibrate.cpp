// The stage haptic component: its front end is handed over at level start or found when first needed.
#include "game/audio/Vibrate.h"
#include "engine/World.h"
#include "game/audio/VibrationController.h"

namespace game
{
void Vibrate::SetupV(VibrationController* vc)
{
    vibrationController = static_cast<IHaptics*>(vc);
}

IHaptics* Vibrate::FrontEnd()
{
    if (!vibrationController) vibrationController = world().FindObjectOfType<IHaptics>();
    return vibrationController.Get();
}

void Vibrate::VibrateMe(int hapticType)
{
    if (IHaptics* haptics = FrontEnd()) haptics->Vibrate(static_cast<HapticKind>(hapticType));
}

void Vibrate::VibrateMyHapticType()
{
    VibrateMe(static_cast<int>(myHapticType));
}
} // namespace game
