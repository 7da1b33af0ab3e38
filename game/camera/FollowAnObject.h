// Keeps to the centre line at the height and depth of the object it follows.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class FollowAnObject : public engine::Component
{
  public:
    engine::Ref<engine::GameObject> followObject;
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
