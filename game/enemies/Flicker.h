// Lets a dead zombie sink into the ground and disappear.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class Flicker : public engine::Component
{
  public:
    /// Entry 0 is the point whose height sinks to -3.
    std::vector<engine::Ref<engine::GameObject>> GFX;

    /// Starts sinking after `delay` seconds; the object is deactivated once it is down (about 4 s).
    void StartFlicker(float delay);

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Routine FlickerIE(float delay);
};
} // namespace game
