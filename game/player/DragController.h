// Joystick steering: reads the scene's on-screen joystick, starts the level's input phase on the first
// real push, toggles the pause menu on key P, and turns the stick into a camera-relative direction.
#pragma once
#include "engine/Component.h"
#include "engine/ui/Joystick.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class DragController : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    /// The steered transform (own transform at start).
    engine::Ref<engine::Transform> myTransform;
    /// The point the character turns away from in `Looking` (scene data).
    engine::Ref<engine::Transform> _lookatPoint;
    engine::Ref<engine::Transform> _mainCameraTransform;
    engine::Ref<engine::Joystick> joystick;

    void Start() override;
    void Update() override;

    void Init();
    void TakeInput();
    /// Moves the look-at point toward `target` by clamp01(frame time x 10).
    void SetLookatPoint(engine::Transform* target);
    /// While the run is on, turns the steered transform to look away from the look-at point.
    void Looking();
    void Movement() {}

    /// Joystick axes, -1..1, as last read.
    float h() const { return _h; }
    float v() const { return _v; }
    /// Camera-relative move direction on the ground plane; its length is the stick's deflection.
    glm::vec3 direction() const { return _direction; }
    /// Squared deflection of the stick.
    float magnitude() const { return _magnitude; }

    static void Register(engine::TypeRegistry& r);

  private:
    /// Squared deflection that counts as a real push (a resting thumb reads less).
    static constexpr float kStartMagnitude = 0.1f;
    float _h = 0.0f;
    float _v = 0.0f;
    glm::vec3 _direction{0.0f};
    float _magnitude = 0.0f;
};
} // namespace game
