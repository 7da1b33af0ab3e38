// Spins a propeller 50 degrees about its own y axis every frame (faster at higher frame rates).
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
class PropellerRotationSc : public engine::Component
{
  public:
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
