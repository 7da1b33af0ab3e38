// Moves the level's fog offset from `current` to `target` over 2.5 s when called.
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
class GameManager;

class FogFollowScript : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    float current = 0.0f;
    float target = 0.0f;
    void Start() override;
    /// Starts the fog sequence (for scene bindings).
    void Call();
    engine::Routine FogIE();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
