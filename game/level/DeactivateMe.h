// Deactivates its own object after a delay (a dead zombie leaves the stage).
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class DeactivateMe : public engine::Component
{
  public:
    void DeactivateMeProc(float delay);

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Routine DeactivateIE(float delay);
};
} // namespace game
