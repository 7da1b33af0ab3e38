// Marks a particle effect that cleans itself up; it does nothing itself.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class PEDestoryTimed : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
};
} // namespace game
