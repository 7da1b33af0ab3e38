// The haptics on/off button of the settings screens: dims and captions itself from the stored flag and
// hands the flag to the device's haptics switch.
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
class HapticBtn : public engine::Component
{
  public:
    /// The button's group: alpha 1 while haptics are on, 0.4 while off.
    engine::Ref<engine::CanvasGroup> hapticOnOffCanvas;
    /// "Haptic On" / "Haptic Off".
    engine::Ref<engine::Text> hapticOnOffText;
    /// The persistent root; found in the loaded scenes when the content leaves it empty.
    engine::Ref<ZefaPrefab> _zefaPrefab;
    /// The general effect player; found in the loaded scenes when empty.
    engine::Ref<ISoundEffects> makeNoise;

    void OnEnable() override;

    /// Shows the stored flag and sets the haptics switch to it.
    void SetButton();
    /// The press: the flag inverted, the look and the switch refreshed, the toggle click, a soft haptic
    /// (felt only when haptics have just been switched on).
    void HapticOnOFF();

    static void Register(engine::TypeRegistry& r);

  private:
    GameDatas* Data();
};
} // namespace game
