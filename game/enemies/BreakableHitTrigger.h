// The runner smashing into a breakable obstacle: each contact lands one hit; once the obstacle breaks
// its body is hidden and its debris shown.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class BreakableOnTheWayController;

class BreakableHitTrigger : public engine::Component
{
  public:
    engine::Ref<BreakableOnTheWayController> breakable;
    int32_t damage = 1;
    engine::Ref<engine::GameObject> intactBody;
    engine::Ref<engine::GameObject> debris;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
