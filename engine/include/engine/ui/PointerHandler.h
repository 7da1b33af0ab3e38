// Interface of UI components that react to a pointer pressed on them (buttons, sliders, joysticks).
#pragma once
#include <glm/glm.hpp>

namespace engine
{
struct PointerEvent
{
    /// Finger id of the touch, -1 for the mouse.
    int pointerId = -1;
    /// Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
};

/// The UISystem sends a press to the first enabled handler found from the hit element upwards; that
/// handler then receives the drags and the release of the same pointer.
class PointerHandler
{
public:
    virtual ~PointerHandler() = default;
    /// False: the press is absorbed and nothing fires (a non-interactable control).
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnPointerDrag(const PointerEvent& e) {}
    /// `overSelf`: released over this handler while it still accepts the pointer (a click);
    /// false for canceled touches.
    virtual void OnPointerUp(const PointerEvent& e, bool overSelf) {}
};
} // namespace engine
