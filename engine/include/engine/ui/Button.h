// A clickable control: fires onClick when a press on it is released over it.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/ui/PointerHandler.h"

namespace engine
{
/// Needs a raycast target (usually an Image) on its object or below it to be pressed.
class Button : public Component, public PointerHandler
{
public:
  static void Register(TypeRegistry& r);

  bool interactable = true;
  Event onClick;
  /// Tints for the renderer to multiply into the button's graphic.
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Scale the button sinks to while held, times its own; it eases there and back in real time, so it
  /// also answers while the game is paused. 1 keeps it still.
  float pressedScale = 0.92f;

  /// True while a pointer that pressed the button is held.
  bool isPressed() const { return _pressed; }
  /// The tint for the current state.
  Color CurrentColor() const;
  /// Fires onClick as a click would (when interactable).
  void Press();

  bool AcceptsPointer() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool overSelf) override;
  void OnDisable() override;
  void Update() override;

private:
  void ApplyPress();
  bool _pressed = false;
  float _press = 0.0f;        // 0 at rest .. 1 fully sunk
  glm::vec3 _restScale{1.0f}; // the scale before the press began
};
} // namespace engine
