// The obstacle side of the contact roles: whatever obstacle receiver touches it is told it crashed.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class ObstacleCollider : public engine::Component
{
  public:
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
