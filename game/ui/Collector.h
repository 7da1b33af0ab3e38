// A collectible that attaches itself to a keeper when the character touches it: keys to "KeyKeeper",
// gems to "GemKeeper", each with its pickup sound.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/ui/CollectibleTypes.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class Collector : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    CollectType _collectType = CollectType::WithPlayer;
    CollectibleType _collectibleType = CollectibleType::Gem;
    bool canCollectible = false;
    /// What it is worth when picked up (gems and keys).
    int32_t amount = 1;
    engine::Ref<engine::GameObject> dollarCollectorGO;
    engine::Ref<engine::GameObject> coinCollectorGO;
    /// The objects named "GemKeeper" and "KeyKeeper", found on the first frame.
    engine::Ref<engine::GameObject> gemCollectorGO;
    engine::Ref<engine::GameObject> keyCollectorGO;
    bool isTriggeredWithPlayer = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
