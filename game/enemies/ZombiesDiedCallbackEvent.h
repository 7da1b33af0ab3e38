// Runs a stage event script once every watched zombie is dead.
#pragma once
#include "engine/Component.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class EventingScript;
class StaticZombieSetup;

class ZombiesDiedCallbackEvent : public engine::Component
{
  public:
    std::vector<engine::Ref<StaticZombieSetup>> zombies;
    engine::Ref<EventingScript> eventingScript;

    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
