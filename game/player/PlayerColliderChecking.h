// A player-side trigger with four puff operations that place the orchestrator's pooled gold effect.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
class ZefaPlayerController;

class PlayerColliderChecking : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<ZefaPlayerController> _zefaPlayerController;
    bool isLeft = false;
    /// Editor aids only.
    bool showGizmo = false;
    glm::vec3 gizmoPosition{0.0f};

    void Start() override;
    void OnTriggerEnter(engine::Collider&) override {}

    /// Each plays the next slot of the gold-collect pool 0.2 above `position`.
    void GoldPuff(glm::vec3 position);
    void FruitPuff(glm::vec3 position) { GoldPuff(position); }
    void BarbellPuff(glm::vec3 position) { GoldPuff(position); }
    void WeightPuff(glm::vec3 position) { GoldPuff(position); }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
