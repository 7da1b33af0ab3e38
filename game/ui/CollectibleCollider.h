// A pickup zone's trigger: tells the collectible receiver it meets when it enters and when it leaves.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class CollectibleCollider : public engine::Component
{
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
