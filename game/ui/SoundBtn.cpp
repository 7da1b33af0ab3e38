// The sound button: the stored flag, the listener volume and the button's look move together.
#include "game/ui/SoundBtn.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/ui/SettingsFeedback.h"

namespace game
{
namespace
{
// Sound switched on at an effect volume of 0 (the pause panel's slider pulled down) would stay silent.
constexpr float kSoundFXVolumeOn = 1.0f;
} // namespace

GameDatas* SoundBtn::Data()
{
    if (!_zefaPrefab) _zefaPrefab = world().FindObjectOfType<ZefaPrefab>();
    return _zefaPrefab ? _zefaPrefab->gameData.get() : nullptr;
}

void SoundBtn::OnEnable()
{
    SetButton();
}

void SoundBtn::SetButton()
{
    const GameDatas* data = Data();
    if (!data) return; // the menu makes the root on its first frame and refreshes the buttons then
    ShowOnOff(soundOnOffCanvas, soundOnOffText, data->soundOn, "Sound On", "Sound Off");
    SetListenerForSound(world(), data->soundOn);
}

void SoundBtn::SoundOnOFF()
{
    GameDatas* data = Data();
    if (!data) return;
    TapHaptic(_zefaPrefab.Get());
    data->soundOn = !data->soundOn;
    if (data->soundOn && !(data->soundFXVolume > 0.0f)) data->soundFXVolume = kSoundFXVolumeOn;
    SetButton();
    // Heard only when sound has just been switched on.
    if (ISoundEffects* s = EffectPlayer(world(), makeNoise)) s->PlaySFX(Sfx::SettingToggle);
}

void SoundBtn::Register(engine::TypeRegistry& r)
{
    r.Component<SoundBtn>("SoundBtn")
        .Field("soundOnOffCanvas", &SoundBtn::soundOnOffCanvas)
        .Field("soundOnOffText", &SoundBtn::soundOnOffText)
        .Field("_zefaPrefab", &SoundBtn::_zefaPrefab)
        .Field("makeNoise", &SoundBtn::makeNoise)
        .Op("SetButton", &SoundBtn::SetButton)
        .Op("SoundOnOFF", &SoundBtn::SoundOnOFF);
}
} // namespace game
