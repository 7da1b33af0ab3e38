// The haptic button: the stored flag, the device switch and the button's look move together.
#include "game/ui/HapticBtn.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Haptics.h"
#include "game/ui/SettingsFeedback.h"

namespace game
{
GameDatas* HapticBtn::Data()
{
    if (!_zefaPrefab) _zefaPrefab = world().FindObjectOfType<ZefaPrefab>();
    return _zefaPrefab ? _zefaPrefab->gameData.get() : nullptr;
}

void HapticBtn::OnEnable()
{
    SetButton();
}

void HapticBtn::SetButton()
{
    const GameDatas* data = Data();
    if (!data) return; // the menu makes the root on its first frame and refreshes the buttons then
    ShowOnOff(hapticOnOffCanvas, hapticOnOffText, data->haptic, "Haptic On", "Haptic Off");
    if (world().services.haptics) world().services.haptics->SetHapticsActive(data->haptic);
}

void HapticBtn::HapticOnOFF()
{
    GameDatas* data = Data();
    if (!data) return;
    data->haptic = !data->haptic;
    SetButton();
    if (ISoundEffects* s = EffectPlayer(world(), makeNoise)) s->PlaySFX(Sfx::SettingToggle);
    TapHaptic(_zefaPrefab.Get());
}

void HapticBtn::Register(engine::TypeRegistry& r)
{
    r.Component<HapticBtn>("HapticBtn")
        .Field("hapticOnOffCanvas", &HapticBtn::hapticOnOffCanvas)
        .Field("hapticOnOffText", &HapticBtn::hapticOnOffText)
        .Field("_zefaPrefab", &HapticBtn::_zefaPrefab)
        .Field("makeNoise", &HapticBtn::makeNoise)
        .Op("SetButton", &HapticBtn::SetButton)
        .Op("HapticOnOFF", &HapticBtn::HapticOnOFF);
}
} // namespace game
