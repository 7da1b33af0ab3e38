// Moves straight towards a point 32 m under the object it follows, at most `interested` metres a frame.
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
class FollowObject : public engine::Component
{
  public:
    engine::Ref<engine::GameObject> following;
    /// Metres per frame (not scaled by frame time); 0 never moves.
    float interested = 0.0f;
    void LateUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
