// The settings controls' shared look and feedback.
#include "game/ui/SettingsFeedback.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "game/boot/ZefaPrefab.h"

namespace game
{
namespace
{
constexpr float kOffAlpha = 0.4f;
} // namespace

// Each reference may be empty on its own, so a control can have only a caption or only a group.
void ShowOnOff(const engine::Ref<engine::CanvasGroup>& group, const engine::Ref<engine::Text>& caption,
               bool on, const char* onText, const char* offText)
{
    if (group) group->alpha = on ? 1.0f : kOffAlpha;
    if (caption) caption->text = on ? onText : offText;
}

void TapHaptic(ZefaPrefab* root)
{
    if (!root) return;
    if (IHaptics* h = root->gameObject()->GetComponent<IHaptics>()) h->Vibrate(HapticKind::SoftImpact);
}

// The search result is kept in the caller's reference, so later calls skip the search. Returns
// null when no player is found, which callers must check.
ISoundEffects* EffectPlayer(engine::World& world, engine::Ref<ISoundEffects>& preferred)
{
    if (!preferred) preferred = world.FindObjectOfType<ISoundEffects>();
    return preferred.Get();
}

// Only the listener changes; the stored flag and the effect volume are the caller's business.
void SetListenerForSound(engine::World& world, bool soundOn)
{
    world.GetSystem<engine::AudioSystem>().SetListenerVolume(soundOn ? 1.0f : 0.0f);
}
} // namespace game
