// Marks the object that carries a costume; no behaviour.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class CostumeHolder : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
};
} // namespace game
