// An obstacle on the runner's way with hit points shown above it; destroyed, it may free a gem.
#pragma once
#include "engine/Component.h"
#include "engine/render/TextMesh3D.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class Collector;
class GameManager;

enum class BreakableState : int32_t
{
    Live = 0,
    Dead = 1,
};

class BreakableOnTheWayController : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    BreakableState _state = BreakableState::Live;
    /// Optional: shows the hit points left.
    engine::Ref<engine::TextMesh3D> modular3DText;
    int32_t _health = 1;
    int32_t _healthStarted = 0;
    engine::Ref<engine::Transform> _myTransform;
    /// The last hit landing exactly on zero plays the coin sound.
    bool hasCoin = false;
    /// Optional: made collectable when the obstacle breaks.
    engine::Ref<Collector> _connectedGem;

    void Awake() override;
    void Start() override;
    void Hit(int damage);

    static void Register(engine::TypeRegistry& r);

  private:
    void ShowHealth(bool shown);
};
} // namespace game
