// The main menu: opening the fade onto it, its counters and switches, and PLAY back into the level.
#include "game/ui/MenuManager.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Haptics.h"
#include "game/boot/Black.h"
#include "game/ui/RateUs.h"
#include <string>

namespace game
{
namespace
{
// The music switch turned on at a volume of 0 would stay silent: it brings back the first-start volume.
constexpr float kMusicVolumeOn = 0.5f;
constexpr float kOffAlpha = 0.4f;

void SetText(const engine::Ref<engine::Text>& t, std::string text)
{
    if (t) t->text = std::move(text);
}

void SwitchOn(bool& flag, float& volume, float volumeOn)
{
    flag = !flag;
    if (flag && !(volume > 0.0f)) volume = volumeOn;
}
} // namespace

GameDatas* MenuManager::Data() const
{
    return _zefaPrefab ? _zefaPrefab->gameData.get() : nullptr;
}

IHaptics* MenuManager::Haptics() const
{
    return _zefaPrefab ? _zefaPrefab->gameObject()->GetComponent<IHaptics>() : nullptr;
}

ISoundEffects* MenuManager::Sounds() const
{
    return world().FindObjectOfType<ISoundEffects>();
}

void MenuManager::Start()
{
    engine::World& w = world();
    // The menu may be the first scene of a run (a replay, a test): it makes the root as the level does.
    if (!w.FindObjectOfType<ZefaPrefab>()) w.Instantiate("ZefaPrefab");
    _zefaPrefab = w.FindObjectOfType<ZefaPrefab>();
    if (!_zefaPrefab || !Data())
    {
        w.log.LogError("MenuManager: the persistent root \"ZefaPrefab\" is missing or incomplete");
        return;
    }
    w.time.timeScale = 1.0f;
    // The HUD belongs to a level: its label, pause button and end panels would cover the menu and take
    // its taps. The next level start shows it again and resets it.
    if (_zefaPrefab->gameUI) _zefaPrefab->gameUI->SetActive(false);
    LoadMenuItems();
    if (w.services.haptics) w.services.haptics->SetHapticsActive(Data()->haptic);
    if (_zefaPrefab->black) _zefaPrefab->black->BlackOut();
}

void MenuManager::Show(const MenuSwitch& s, bool on) const
{
    if (s.track) s.track->color = on ? switchOnColor : switchOffColor;
    if (s.knob) s.knob->anchoredPosition.x = on ? knobTravel : -knobTravel;
    if (s.caption.empty())
        SetText(s.state, on ? "ON" : "OFF");
    else
        SetText(s.state, s.caption + (on ? " On" : " Off"));
    if (s.group) s.group->alpha = on ? 1.0f : kOffAlpha;
}

void MenuManager::LoadMenuItems()
{
    const GameDatas* data = Data();
    if (!data) return;
    SetText(levelText, "LEVEL " + std::to_string(data->levelInd));
    SetText(coinCountText, std::to_string(data->coinCount));
    SetText(gemCountText, std::to_string(data->gemCount));
    if (soundBtn) soundBtn->SetButton();
    if (hapticBtn) hapticBtn->SetButton();
    Show(soundSwitch, data->soundOn);
    Show(musicSwitch, data->music);
    Show(hapticSwitch, data->haptic);
}

void MenuManager::PlayBtn()
{
    if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::SoftImpact);
    PlayExecute();
}

void MenuManager::PlayExecute()
{
    if (_navigating || !_zefaPrefab) return;
    _navigating = true;
    world().time.timeScale = 1.0f;
    if (ISoundEffects* s = Sounds())
    {
        s->StopAllSounds();
        s->PlaySFX(Sfx::Transition);
    }
    // A play from the menu starts the stored level afresh: not a retry, and from its first stage.
    _zefaPrefab->restartLevel = false;
    _zefaPrefab->currentStage = 0;
    if (_zefaPrefab->black) _zefaPrefab->black->BlackIn("Level");
}

void MenuManager::RateBtn()
{
    if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::SoftImpact);
    if (RateUs* rate = world().FindObjectOfType<RateUs>()) rate->OpenRatePanel();
}

void MenuManager::MusicToggle()
{
    GameDatas* data = Data();
    if (!data) return;
    if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::SoftImpact);
    SwitchOn(data->music, data->musicVolume, kMusicVolumeOn);
    LoadMenuItems();
    if (ISoundEffects* s = Sounds()) s->PlaySFX(Sfx::SettingToggle);
}

void MenuManager::Register(engine::TypeRegistry& r)
{
    r.Record<MenuSwitch>("MenuSwitch")
        .Field("track", &MenuSwitch::track)
        .Field("knob", &MenuSwitch::knob)
        .Field("state", &MenuSwitch::state)
        .Field("caption", &MenuSwitch::caption)
        .Field("group", &MenuSwitch::group);
    r.Component<MenuManager>("MenuManager")
        .Field("levelText", &MenuManager::levelText)
        .Field("coinCountText", &MenuManager::coinCountText)
        .Field("gemCountText", &MenuManager::gemCountText)
        .Field("soundBtn", &MenuManager::soundBtn)
        .Field("hapticBtn", &MenuManager::hapticBtn)
        .Field("soundSwitch", &MenuManager::soundSwitch)
        .Field("musicSwitch", &MenuManager::musicSwitch)
        .Field("hapticSwitch", &MenuManager::hapticSwitch)
        .Field("switchOnColor", &MenuManager::switchOnColor)
        .Field("switchOffColor", &MenuManager::switchOffColor)
        .Field("knobTravel", &MenuManager::knobTravel)
        .Op("LoadMenuItems", &MenuManager::LoadMenuItems)
        .Op("PlayBtn", &MenuManager::PlayBtn)
        .Op("PlayExecute", &MenuManager::PlayExecute)
        .Op("RateBtn", &MenuManager::RateBtn)
        .Op("MusicToggle", &MenuManager::MusicToggle);
}
} // namespace game
