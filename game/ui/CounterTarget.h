// A world point that stays in front of the main camera under a HUD element, so that collectibles
// flying to it end their flight on the counter the player sees.
#pragma once
#include "engine/Component.h"
#include "engine/ui/UIRect.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class CounterTarget : public engine::Component
{
  public:
    /// The HUD element to sit under (the counter's icon).
    engine::Ref<engine::UIRect> counter;
    /// Distance in front of the camera, in metres.
    float depth = 5.0f;

    void LateUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
