// The gate game's saucer formation: lined up on its first running frame, steered up, down and sideways
// by the touch axes, tilted into its turns, flown forward one metre per physics step.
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
class SmoothUFOFollower;

class X1X2GameController : public engine::Component
{
  public:
    engine::Ref<engine::Transform> _myTransform;
    engine::Ref<GameManager> _gameManager;
    /// Steering reference: the main camera, taken on the first frame.
    engine::Ref<engine::Transform> _mainCameraTransform;
    /// The camera holder carrying the SmoothUFOFollower.
    engine::Ref<engine::Transform> _stillCamHolder;
    /// Its direct children are the saucers, in child order.
    engine::Ref<engine::Transform> _UFOSHolder;
    /// The saucers still in the formation, and their rigid bodies, index for index.
    std::vector<engine::Ref<engine::Transform>> UFOS;
    std::vector<engine::Ref<engine::Rigidbody>> UFOSRB;
    /// Displacement given to every saucer each physics step (metres).
    glm::vec3 moveDirection{0.0f};
    /// Freezes the forward motion while true.
    bool stopCharacter = false;
    float _magnitude = 0.0f;
    float _h = 0.0f;
    float _v = 0.0f;
    glm::vec3 _direction{0.0f};
    /// Nothing happens while false.
    bool run = false;
    /// The next multiplier number to announce.
    int32_t order = 1;
    /// Seconds without input.
    float timer = 0.0f;
    /// The saucers have been lined up.
    bool ordered = false;
    /// Rate of the tilt smoothing, per second.
    float rotationDamping = 6.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    /// A saucer left the formation: the camera takes the last one left, or the stage ends when none is.
    void ChangeFollowedUFO();
    /// Takes a saucer out of the formation; false when it had already left it.
    bool RemoveUFO(engine::Transform* ufo);
    /// Shows the break-up effect where a saucer dropped out.
    void PlayBloodParticle(glm::vec3 position);
    SmoothUFOFollower* follower() const { return _follower.Get(); }

    static void Register(engine::TypeRegistry& r);

  private:
    void LineUp();
    void ReadInput();
    void Tilt(engine::Transform& ufo) const;
    engine::Ref<SmoothUFOFollower> _follower;
    engine::Ref<engine::GameObject> _bloodParticle;
};
} // namespace game
