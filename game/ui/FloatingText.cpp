/*
 * When enabled, books its own object for destruction after the length of the clip now on the
 * animator's layer 0.
 */
#include "game/ui/FloatingText.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void FloatingText::OnEnable()
{
    // Without an animator there is no length to wait for, so no destruction is booked.
    if (!animator) return;
    const engine::AnimatorStateInfo clip = animator->GetCurrentAnimatorStateInfo(0);
    world().Destroy(gameObject(), clip.length);
}

void FloatingText::SetText(std::string text)
{
    if (damageText) damageText->text = std::move(text);
}

void FloatingText::Register(engine::TypeRegistry& r)
{
    r.Component<FloatingText>("FloatingText")
        .Field("animator", &FloatingText::animator)
        .Field("damageText", &FloatingText::damageText)
        .Op("SetText", &FloatingText::SetText);
}
} // namespace game
