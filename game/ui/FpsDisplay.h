// A frame-rate label: the real frame rate averaged over half a second of game time.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class FpsDisplay : public engine::Component
{
  public:
    /// Seconds of frame time between refreshes.
    float updateInterval = 0.5f;
    /// Sum of the instantaneous frame rates since the last refresh.
    float accum = 0.0f;
    /// Frames sampled since the last refresh.
    float frames = 0.0f;
    /// Seconds to the next refresh.
    float timeleft = 0.0f;
    /// The text on the same object, taken on the first frame; without one the display does nothing.
    engine::Ref<engine::Text> label;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
