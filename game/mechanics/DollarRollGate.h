// A gate on the money-roll road: passing it adds rolls to the runner's chain, or cuts rolls off it.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class DollarRollGate : public engine::Component
{
  public:
    /// Rolls added (positive) or cut off (negative) when the runner passes.
    int32_t change = 1;
    /// A pickup leaves the road once taken; a cutter stays where it stands.
    bool hideOnUse = true;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);

  private:
    bool _used = false;
};
} // namespace game
