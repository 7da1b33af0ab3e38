// Flickers its light like a flame, or lets it blink out and come back at random.
#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/render/Light.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class LightScript : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    bool blink = false;
    bool flame = false;
    engine::Ref<engine::Light> _light;
    /// The light's intensity when the component was made.
    float defaultInst = 1.0f;

    void Awake() override;
    void Start() override;
    /// Intensity uniform in 0.5..1.5 of the base.
    void FlameLight();
    /// A lit light goes out with probability 1/10, a dark one comes back with probability 1/2.
    void BlinkLight();

  private:
    engine::Routine RepeatIE();
};
} // namespace game
