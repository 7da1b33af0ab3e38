// The stage haptic component: its front end is handed over at level start or found when first needed.
#include "game/audio/Vibrate.h"
#include "engine/Registry.h"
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

void Vibrate::Register(engine::TypeRegistry& r)
{
    r.Component<Vibrate>("Vibrate")
        .Field("myHapticType", &Vibrate::myHapticType)
        .Field("vibrationController", &Vibrate::vibrationController)
        .Op("VibrateMe", &Vibrate::VibrateMe)
        .Op("VibrateMyHapticType", &Vibrate::VibrateMyHapticType);
}
} // namespace game
