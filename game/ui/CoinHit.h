// On enemies: the hook a hit enemy calls with the hit point. Hits pay nothing and show nothing.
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

class CoinHit : public engine::Component
{
  public:
    /// Found on creation.
    engine::Ref<GameManager> _gameManager;

    void Awake() override;
    void CoinHitParticle(glm::vec3 position) { (void)position; }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
