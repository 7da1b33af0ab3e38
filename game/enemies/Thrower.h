// A thrower prop of a stage; it only knows the orchestrator.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class Thrower : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    void Start() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
