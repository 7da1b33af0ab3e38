// A trigger volume that smashes the player on contact.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class KillPlayer : public engine::Component
{
  public:
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
