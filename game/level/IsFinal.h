// Marks the last item of a make-up conveyor; the conveyor's trigger ends the level on it.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class IsFinal : public engine::Component
{
  public:
    bool isFinal = false;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
