// A line worker of the scenery: taps animate it, and it reports breaking what it hits.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/boot/ZefaPrefab.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class LineWorker : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ZefaPrefab> _zefaPrefab;

    /// Makes sure the persistent root exists (instantiating it only when there is none).
    void Awake() override;
    void Start() override;
    /// Sets the animation trigger "On".
    void Tap();
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::GameObject> _bloodParticle;
};
} // namespace game
