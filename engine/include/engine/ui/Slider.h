// A slider: a value between a minimum and a maximum, set by dragging along the slider's rect.
#pragma once
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIRect.h"

namespace engine
{
enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

/// The track is the slider's own UIRect. onValueChanged passes the new value (a float).
class Slider : public Component, public PointerHandler
{
public:
  static void Register(TypeRegistry& r);

  /// Kept within minValue..maxValue (rounded with wholeNumbers).
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Event onValueChanged;
  /// Optional visuals: the fill's anchors span 0..value, the handle's anchors sit at the value.
  Ref<UIRect> fillRect;
  Ref<UIRect> handleRect;

  /// Clamps (and rounds); fires onValueChanged when the value changes. Non-finite input is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 between minValue and maxValue (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  bool AcceptsPointer() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void Awake() override;

private:
    bool Set(float v, bool notify);
    void SetFromPointer(glm::vec2 screenPoint);
    void UpdateVisuals();
};
} // namespace engine
