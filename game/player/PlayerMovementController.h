// The simple runner: the character's parent travels forward at a fixed speed while a drag, converted
// to world units through an orthographic camera, drives the character's vertical speed. It runs only
// while the game-state holder reports a running game.
#pragma once
#include "engine/Component.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
class GameManagerHelper;

class PlayerMovementController : public engine::Component
{
  public:
    /// Converts screen points to world points (scene data).
    engine::Ref<engine::Camera> ortho;
    /// Drag offset x `sensitivity`, world units.
    glm::vec3 diff{0.0f};
    /// Drag anchor in world units; eases toward `mousePos` every frame.
    glm::vec3 firstPos{0.0f};
    /// Current drag point in world units.
    glm::vec3 mousePos{0.0f};
    engine::Ref<engine::Rigidbody> body;
    float sensitivity = 1.0f;
    /// Share of the velocity blend per physics step.
    float lerpValue = 0.1f;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<engine::Transform> playerParent;
    /// Forward speed of the parent, world units per second.
    float speedValue = 10.0f;
    /// Read through ForwardSpeed; nothing in the runner's own motion uses it.
    float forwardSpeed = 1.0f;
    /// Work copy of the local position.
    glm::vec3 clampPos{0.0f};
    /// The character's local height stays within these.
    static constexpr float kMinY = 4.0f;
    static constexpr float kMaxY = 12.0f;

    float ForwardSpeed() const { return forwardSpeed; }
    void SetForwardSpeed(float value) { forwardSpeed = value; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void PlayeControl();
    void MouseDown(glm::vec2 pointer);
    void MouseHold(glm::vec2 pointer);
    void MouseUp();
    void GameFail();
    void GameWin();

    static void Register(engine::TypeRegistry& r);

  private:
    /// The level's orchestrator, for the first input's hints and music; absent in a bare scene.
    engine::Ref<GameManager> _level;
    bool Running() const;
    glm::vec3 WorldPoint(glm::vec2 screen) const;
};
} // namespace game
