// Slider: a clamped value set by code or by dragging along its track, and its fill and handle.
#include "engine/ui/Slider.h"
#include "OpArgs.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>

namespace engine
{
// Keeps a number within the range spanned by minValue and maxValue and mirrors it onto the anchors
// of a fill and a handle. A press or drag becomes a fraction of the track, which
// SetNormalizedValue maps to a value and hands through SetValue to Set. Set stores it, updates the
// visuals and then raises the event if asked. Writing the value field directly does none of this.
void Slider::Awake()
{
    // Content may author a value out of range: bring it in without an event.
    const float authored = value;
    value = std::isfinite(authored) ? authored : minValue;
    // The ends may be given in either order, but std::clamp needs the lower bound first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::clamp(std::round(value), lo, hi);
    UpdateVisuals();
}

// Returns true only when the stored value changed. Equality is tested after clamping and rounding,
// so a drag within one whole step or beyond an end raises no event.
bool Slider::Set(float v, bool notify)
{
    if (!std::isfinite(v)) return false;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, as 2.5 becomes 3 under a maximum of 2.5, so the second clamp
    // puts the range first.
    if (wholeNumbers) v = std::clamp(std::round(v), lo, hi);
    if (v == value) return false;
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(ui::FloatArg(v));
    return true;
}

void Slider::SetValue(float v)
{
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

float Slider::normalizedValue() const
{
    if (maxValue == minValue) return 0.0f;
    // A reversed range works because the signs cancel: from 10 to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    const float n = (value - minValue) / (maxValue - minValue);
    return std::isfinite(n) ? std::clamp(n, 0.0f, 1.0f) : 0.0f;
}

void Slider::SetNormalizedValue(float n)
{
    if (!std::isfinite(n)) return;
    n = std::clamp(n, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEvent& e)
{
    SetFromPointer(e.position);
}
void Slider::OnPointerDrag(const PointerEvent& e)
{
    SetFromPointer(e.position);
}

void Slider::SetFromPointer(glm::vec2 p)
{
    const UIRect* track = GetComponent<UIRect>();
    if (!track) return;
    const Rect r = track->ScreenRect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const int axis = horizontal ? 0 : 1;
    const float extent = r.size()[axis];
    if (!(extent > 0.0f)) return;
    // On a track from 100 to 300, a pointer at 150 gives 0.25, which the reversed directions turn
    // into 0.75.
    float n = (p[axis] - r.min[axis]) / extent;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::UpdateVisuals()
{
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    const float n = normalizedValue();
    if (UIRect* fill = fillRect.Get())
    {
        // Only anchors along the slide axis are written. At 0.25 the fill spans 0 to 0.25, or 0.75
        // to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    // Both anchors meet at one point, so the handle's length along the track comes from its
    // sizeDelta alone.
    if (UIRect* h = handleRect.Get()) h->anchorMin[axis] = h->anchorMax[axis] = reversed ? 1.0f - n : n;
}

void Slider::Register(TypeRegistry& r)
{
    r.Enum<SliderDirection>("SliderDirection",
                            {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.Component<Slider>("Slider")
        .Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("direction", &Slider::direction)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Op("SetValue", &Slider::SetValue)
        .Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Op("SetNormalizedValue", &Slider::SetNormalizedValue);
}
} // namespace engine
