// A text that plays its animation once and then destroys itself, after the length of that clip.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"
#include <string>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class FloatingText : public engine::Component
{
  public:
    /// Its first layer plays the text's animation; the object goes when that clip has played.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> damageText;

    void OnEnable() override;
    void SetText(std::string text);

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
