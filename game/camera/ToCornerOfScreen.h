// Places a gem in the screen's top-right corner, or a key in its top-left, 24 m in front of the main camera.
#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include "game/ui/CollectibleTypes.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class ToCornerOfScreen : public engine::Component
{
  public:
    CollectibleType collectibleType = CollectibleType::Dollar;
    void Start() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
