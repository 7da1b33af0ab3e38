// Dress-up and placement scenes: the player drags an object inside a fixed rectangle, or turns it.
// W switches every MouseDrag to moving, E to turning.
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

class MouseDrag : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    /// The mode, shared by every MouseDrag: moving (initially) or turning.
    static inline bool Translate = true;
    static inline bool Rotate = false;
    /// Kept for scenes that author it: the UI has no selected object to inform.
    bool InformEventSystem = true;
    /// Turning speed: degrees per viewport width per second, over 1000.
    float Sensitivity = 10.0f;
    /// The pointer's viewport position at the last frame update.
    glm::vec2 LastMousePosition{0.0f};
    /// The rectangle a dragged object stays in, world units.
    float playableRadiusXMin = -1.38f;
    float playableRadiusXMax = 0.92f;
    float playableRadiusYMin = 1.3f;
    float playableRadiusYMax = 3.0f;
    /// Input was switched off for the scene; it stays off.
    bool deactivated = false;
    /// The object has snapped into place and no longer follows the pointer (scene data).
    bool snapped = false;

    void Start() override;
    void Update() override;
    /// One frame of the pointer dragging this object's collider.
    void OnMouseDrag();

    glm::vec2 GetNormalizedMousePosition() const;
    glm::vec2 GetNormalizedDeltaMousePosition() const;

    /// Whether the pointer is dragging this object: pressed on its collider and not released since.
    bool dragging() const { return _dragging; }

    static void Register(engine::TypeRegistry& r);

  private:
    bool _dragging = false;
    /// Starts or ends the drag from this frame's press, as the engine reports it for a collider.
    void TrackPointer();
};
} // namespace game
