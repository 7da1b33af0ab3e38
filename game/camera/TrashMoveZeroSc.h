// A marker on props that lie still; it does nothing by itself.
#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class TrashMoveZeroSc : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
};
} // namespace game
