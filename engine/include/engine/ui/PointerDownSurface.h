// An invisible hit area reporting presses and releases (tap-to-play zones, hold-to-steer areas).
#pragma once
#include "engine/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine
{
/// onPointerDown and onPointerUp pass the pointer id (an int; -1 for the mouse).
class PointerDownSurface : public UIGraphic, public PointerHandler
{
public:
  static void Register(TypeRegistry& r);

  bool raycastTarget = true;
  Event onPointerDown;
  Event onPointerUp;

  bool isPressed() const { return _pressed; }
  /// The pointer of the latest press, and its latest position in screen pixels.
  int pointerId() const { return _pointerId; }
  glm::vec2 pointerPosition() const { return _position; }

  bool IsRaycastTarget() const override { return raycastTarget; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool overSelf) override;
  void OnDisable() override;

private:
    bool _pressed = false;
    int _pointerId = -1;
    glm::vec2 _position{0.0f};
};
} // namespace engine
