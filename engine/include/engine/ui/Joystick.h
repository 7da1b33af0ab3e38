// On-screen joystick: a drag inside its area gives a direction with components in -1..1.
#pragma once
#include "engine/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIRect.h"

namespace engine
{
enum class JoystickMode
{
    /// The stick's centre stays at the background's centre.
    Fixed,
    /// The background jumps to where the press lands.
    Floating,
};

/// The touch area is the joystick's own UIRect; the radius is half the background's size (the
/// joystick's own rect without a background).
class Joystick : public UIGraphic, public PointerHandler
{
public:
  static void Register(TypeRegistry& r);

  JoystickMode mode = JoystickMode::Fixed;
  /// How far the handle travels, in radii of the background (visual only).
  float handleRange = 1.0f;
  /// Deflections (0..1 of the radius) at or below this read as 0.
  float deadZone = 0.0f;
  bool raycastTarget = true;
  Ref<UIRect> background;
  Ref<UIRect> handle;

  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  /// (Horizontal, Vertical); its length is at most 1.
  glm::vec2 Direction() const { return _input; }
  bool isPressed() const { return _pressed; }

  bool IsRaycastTarget() const override { return raycastTarget; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool overSelf) override;
  void OnDisable() override;

private:
    Rect Area() const;
    void Follow(glm::vec2 screenPoint);
    void Release();
    glm::vec2 _center{0.0f};
    glm::vec2 _input{0.0f};
    bool _pressed = false;
};
} // namespace engine
