// What the settings controls share: the on/off look, the tap's haptic, the effect player, and the
// listener volume that follows the sound flag.
#pragma once
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/level/Partners.h"

namespace engine
{
class World;
}

namespace game
{
class ZefaPrefab;

/// Alpha 1 and `onText` while on; alpha 0.4 and `offText` while off.
void ShowOnOff(const engine::Ref<engine::CanvasGroup>& group, const engine::Ref<engine::Text>& caption,
               bool on, const char* onText, const char* offText);
/// A SoftImpact through the root's haptics front end.
void TapHaptic(ZefaPrefab* root);
/// `preferred` when set, else the effect player found in the loaded scenes (stored into `preferred`).
ISoundEffects* EffectPlayer(engine::World& world, engine::Ref<ISoundEffects>& preferred);
/// Sound off mutes every source of the game through the listener; any control that switches sound on
/// must bring the listener back, or the game stays silent with sound "on".
void SetListenerForSound(engine::World& world, bool soundOn);
} // namespace game
