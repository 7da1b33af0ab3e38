// A trigger volume that finishes the level for whatever finish handler enters it.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class FinishCollider : public engine::Component
{
  public:
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
