// A simpler saucer formation that flies straight ahead at a fixed speed; input only counts as the
// player's first touch, it does not steer.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include <glm/glm.hpp>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class UFOManager : public engine::Component
{
  public:
    engine::Ref<engine::Transform> _myTransform;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Transform> _mainCameraTransform;
    /// Every direct child but the one named "StillCam", and their rigid bodies.
    std::vector<engine::Ref<engine::Transform>> UFOS;
    std::vector<engine::Ref<engine::Rigidbody>> UFOSRB;
    glm::vec3 moveDirection{0.0f};
    bool stopCharacter = false;
    float _magnitude = 0.0f;
    float _h = 0.0f;
    float _v = 0.0f;
    glm::vec3 _direction{0.0f};
    bool run = false;

    void Start() override;
    void Update() override;
    /// One frame of flight: saucers at 10 m/s forward, the manager eased one metre on.
    engine::Routine MoveIE();

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Ref<engine::GameObject> _bloodParticle;
};
} // namespace game
