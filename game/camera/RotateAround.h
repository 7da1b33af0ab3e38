// Turns its object once about its own y axis every 5 s, for ever, at an even speed.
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
class RotateAround : public engine::Component
{
  public:
    void Start() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
