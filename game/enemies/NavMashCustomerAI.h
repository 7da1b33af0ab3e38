// A customer on the navigation mesh with a list of places to go; it stands still.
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
class NavMashCustomerAI : public engine::Component
{
  public:
    std::vector<engine::Ref<engine::GameObject>> customerTarget;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
