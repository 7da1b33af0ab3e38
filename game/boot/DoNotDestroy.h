// Marks its object to survive scene loads.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class DoNotDestroy : public engine::Component
{
  public:
    void Awake() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
