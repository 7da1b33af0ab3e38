// The sound on/off button of the settings screens: dims and captions itself from the stored flag, and
// mutes the whole game (music included) through the listener while sound is off.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class SoundBtn : public engine::Component
{
  public:
    /// The button's group: alpha 1 while sound is on, 0.4 while off.
    engine::Ref<engine::CanvasGroup> soundOnOffCanvas;
    /// "Sound On" / "Sound Off".
    engine::Ref<engine::Text> soundOnOffText;
    /// The persistent root; found in the loaded scenes when the content leaves it empty.
    engine::Ref<ZefaPrefab> _zefaPrefab;
    /// The general effect player; found in the loaded scenes when empty.
    engine::Ref<ISoundEffects> makeNoise;

    void OnEnable() override;

    /// Shows the stored flag and applies it to the listener.
    void SetButton();
    /// The press: a soft haptic, the flag inverted, the look refreshed, the toggle click.
    void SoundOnOFF();

    static void Register(engine::TypeRegistry& r);

  private:
    GameDatas* Data();
};
} // namespace game
