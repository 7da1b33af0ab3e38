// Haptic requests handed to the platform's haptics service; with no service nothing is felt.
#include "game/audio/VibrationController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Haptics.h"
#include "game/boot/ZefaPrefab.h"

namespace game
{
engine::HapticsBackend* VibrationController::Backend() const
{
    return world().services.haptics.get();
}

void VibrationController::Awake()
{
    engine::HapticsBackend* backend = Backend();
    if (!backend) return;
    // The global switch otherwise follows the stored flag only when a settings control is used, so a
    // player who switched haptics off would feel them again after every start.
    const ZefaPrefab* root = GetComponent<ZefaPrefab>();
    if (!root) root = world().FindObjectOfType<ZefaPrefab>();
    if (root && root->gameData) backend->SetHapticsActive(root->gameData->haptic);
}

void VibrationController::Vibrate(HapticKind hapticType)
{
    engine::HapticsBackend* backend = Backend();
    if (!backend) return;
    if (const auto preset = PresetOf(hapticType)) backend->PlayPreset(*preset);
}

void VibrationController::Vibrate(float instensity, float sharpness)
{
    if (engine::HapticsBackend* backend = Backend()) backend->PlayTransient(instensity, sharpness);
}

void VibrationController::Vibrate(float instensity, float sharpness, float duration)
{
    if (engine::HapticsBackend* backend = Backend()) backend->PlayContinuous(instensity, sharpness, duration);
}

void VibrationController::StopContinuousHaptic()
{
    if (engine::HapticsBackend* backend = Backend()) backend->Stop();
}

void VibrationController::Register(engine::TypeRegistry& r)
{
    r.Component<VibrationController>("VibrationController")
        .Op("Vibrate", &VibrationController::VibrateKind)
        .Op("StopContinuousHaptic", &VibrationController::StopContinuousHaptic);
}
} // namespace game
