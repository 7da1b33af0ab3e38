// Pointer handling of the UI: hit tests, clicks, drags, and whether a pointer is over the UI.
#pragma once
#include "engine/ComponentList.h"
#include "engine/Ref.h"
#include "engine/Systems.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include <glm/glm.hpp>
#include <vector>

namespace engine
{
class World;

/// Runs at the frame's start after the GestureSystem. Every touch and the primary mouse button are
/// pointers (touch finger ids, -1 for the mouse); the mouse presses only in a frame without touches,
/// so a touch that also drives the button is one pointer. A press goes to the first enabled
/// PointerHandler from the topmost hit element upwards; that handler gets the pointer's drags and
/// its release.
class UISystem final : public System
{
public:
  static constexpr SystemRanks kRanks{.frameStart = 30};

  explicit UISystem(World& world);

  void FrameStart() override;

  /// The topmost raycast target under a screen point, or null. Candidates are enabled graphics on
  /// active objects with a UIRect, not under a disabled canvas or a group that lets rays through.
  /// Higher canvas sortingOrder wins, then tree order (later siblings and children on top).
  UIGraphic* Raycast(glm::vec2 screenPoint) const;
  /// Every target under the point, topmost first.
  std::vector<UIGraphic*> RaycastAll(glm::vec2 screenPoint) const;
  /// True when the pointer is over a raycast target, or is holding a press that began on one.
  bool IsPointerOverUI(int pointerId = -1) const;

  ComponentList<UIGraphic>& graphics() { return _graphics; }

private:
    struct Pointer
    {
        int id = -1;
        /// The handler component that took the press; null when the press landed on UI without one.
        Ref<Component> handler;
        bool overUi = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
    };
    void Press(int id, glm::vec2 position);
    void Drag(int id, glm::vec2 position);
    void Release(int id, glm::vec2 position, bool canceled);
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;

    World& _world;
    mutable ComponentList<UIGraphic> _graphics; // walked by the const raycasts
    std::vector<Pointer> _pointers;
};
} // namespace engine
