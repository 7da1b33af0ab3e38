// A collectible that flies to its collector point: when the character touches it, or by itself 3 s
// after it starts. The pull grows every frame; on arrival it is paid in and disappears.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/ui/CollectibleTypes.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class DollarCollect : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    CollectType _collectType = CollectType::WithPlayer;
    CollectibleType _collectibleType = CollectibleType::Coin;
    /// Automatic only: the flight is still to be started.
    bool canCollectible = true;
    /// What it is worth when it reaches its counter.
    int32_t amount = 1;
    /// The point it flies to; when unset, the HUD's collector point of its kind ("DollarCollector",
    /// "GemCollector") found on the first frame.
    engine::Ref<engine::GameObject> dollarCollectorGO;
    bool isTriggeredWithPlayer = false;
    /// Grows by 0.1 every frame of flight, from 0.
    float accelerationSpeed = 0.0f;
    /// The Automatic flight is running.
    bool fly = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Fly();

    /// Distance to the collector point at which it counts as arrived, in metres.
    static constexpr float kArrivalDistance = 0.25f;
    /// Share of its own size it has left when it reaches the collector point.
    static constexpr float kArrivalScale = 0.45f;

    static void Register(engine::TypeRegistry& r);

  private:
    void MakeKinematic();
    void PullToCollector();
    bool _paid = false;
    float _startDistance = -1.0f; // distance to the collector when the flight began
    glm::vec3 _startScale{1.0f};
    glm::vec3 _lastTarget{0.0f};
};
} // namespace game
