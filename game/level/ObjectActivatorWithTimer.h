// Holds its object's animation frozen until activationSecond seconds of play after the first input.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class ObjectActivatorWithTimer : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    int32_t activationSecond = 0;
    engine::Ref<engine::Animator> _ANIMATOR;
    void Start() override;
    void Update() override;
    bool activated() const { return _activated; }

    static void Register(engine::TypeRegistry& r);

  private:
    bool _activated = false;
    float _timer = 0.0f;
};
} // namespace game
