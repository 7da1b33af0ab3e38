// Walks a joystick-steered character: it moves along its DragController's direction at a speed that
// follows the stick's deflection, faces where it goes, and stays on the level's floor.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class DragController;
class ZefaPlayerController;

class DragMover : public engine::Component
{
  public:
    /// World units per second at full deflection.
    float speed = 6.0f;
    /// The floor the character may walk on, world x and z (min and max corners).
    glm::vec2 boundsMin{-5.2f, -1000.0f};
    glm::vec2 boundsMax{5.2f, 1000.0f};
    /// A marker placed behind the character each frame; the DragController's look-at point eases after
    /// it (scene data; without it the character keeps its heading).
    engine::Ref<engine::Transform> lookTarget;

    void Start() override;
    /// After every Update, so the direction is this frame's.
    void LateUpdate() override;

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Ref<DragController> _drag;
    engine::Ref<ZefaPlayerController> _player;
    bool _running = false;
    void SetRunning(bool running);
};
} // namespace game
