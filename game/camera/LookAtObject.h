// Turns its object to face another, blending by frame time x `damp` each frame.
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
class LookAtObject : public engine::Component
{
  public:
    engine::Ref<engine::Transform> lookAtObj;
    float damp = 1.0f;
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
