// The main menu of the "Menu" scene: the record's level and currencies, PLAY back into the level the
// record points at, and the sound, music and haptics switches.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/Partners.h"
#include "game/ui/HapticBtn.h"
#include "game/ui/SoundBtn.h"
#include <string>

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// The look of one on/off switch: a track that takes the state's colour, a knob that slides to the
/// track's right end while on, a caption ("ON" / "OFF", or `caption` followed by " On" / " Off") and a
/// group dimmed while off.
struct MenuSwitch
{
    engine::Ref<engine::Image> track;
    engine::Ref<engine::UIRect> knob;
    engine::Ref<engine::Text> state;
    std::string caption;
    engine::Ref<engine::CanvasGroup> group;
};

/// Lives in the "Menu" scene. The sound and haptics rows are the game's SoundBtn and HapticBtn; this
/// keeps their switches' look in step and runs the music switch. The persistent root is found (or made, when
/// the menu is the first scene) on the first frame; the HUD of the root is hidden while the menu shows and
/// the fade opens onto it.
class MenuManager : public engine::Component
{
  public:
    /// Found on the first frame.
    engine::Ref<ZefaPrefab> _zefaPrefab;
    /// "LEVEL " and the record's level counter.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> coinCountText;
    engine::Ref<engine::Text> gemCountText;
    /// Refreshed with the menu (they find the root only once the menu has made it).
    engine::Ref<SoundBtn> soundBtn;
    engine::Ref<HapticBtn> hapticBtn;
    MenuSwitch soundSwitch;
    MenuSwitch musicSwitch;
    MenuSwitch hapticSwitch;
    engine::Color switchOnColor{0.22f, 0.70f, 0.30f, 1.0f};
    engine::Color switchOffColor{0.35f, 0.38f, 0.45f, 1.0f};
    /// Knob offset from the track's centre, in reference pixels: right while on, left while off.
    float knobTravel = 40.0f;

    void Start() override;

    /// Mirrors the stored record into the counters and the switches.
    void LoadMenuItems();
    /// The PLAY button: tap feedback, then PlayExecute.
    void PlayBtn();
    /// Fades back into "Level", which plays the level the record points at. Acts once.
    void PlayExecute();
    /// RATE US: the rating prompt of the persistent root, asked for by the player.
    void RateBtn();
    /// Flips the stored music flag and applies it at once.
    void MusicToggle();

    static void Register(engine::TypeRegistry& r);

  private:
    GameDatas* Data() const;
    IHaptics* Haptics() const;
    ISoundEffects* Sounds() const;
    void Show(const MenuSwitch& s, bool on) const;

    bool _navigating = false; // PLAY was taken; later taps do nothing
};
} // namespace game
