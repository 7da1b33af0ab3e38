// Behaviour of the UI controls: button, slider, toggle, pointer surface and joystick.
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDownSurface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Arguments carry every view of the value so an operation of any argument kind reads something sane.
OpArg FloatArg(float v)
{
    OpArg a;
    a.kind = ArgKind::Float;
    a.f = v;
    // Rounds to the nearest whole number, so 2.6 is read as 3 by an integer operation.
    a.i = static_cast<int>(std::lround(v));
    a.b = v != 0.0f;
    return a;
}

OpArg IntArg(int v)
{
    OpArg a;
    a.kind = ArgKind::Int;
    a.i = v;
    a.f = static_cast<float>(v);
    a.b = v != 0;
    return a;
}

OpArg BoolArg(bool v)
{
    OpArg a;
    a.kind = ArgKind::Bool;
    a.b = v;
    a.i = v ? 1 : 0;
    a.f = v ? 1.0f : 0.0f;
    return a;
}
} // namespace

// Button

Color Button::CurrentColor() const
{
    const bool usable = interactable && CanvasGroup::InteractableAt(*gameObject());
    if (!usable) return disabledColor;
    return _pressed ? pressedColor : normalColor;
}

void Button::Press()
{
    if (interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject())) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&)
{
    // Recorded only when no press animation is running. A new press during the release would
    // otherwise take the half-shrunk scale as the resting one.
    if (_press <= 0.0f) _restScale = transform()->localScale();
    _pressed = true;
}

void Button::OnPointerUp(const PointerEvent&, bool overSelf)
{
    _pressed = false;
    if (overSelf) onClick.Invoke();
}

void Button::OnDisable()
{
    _pressed = false;
    // Puts the scale back at once, so a button disabled in mid-press does not stay shrunk.
    if (_press > 0.0f) transform()->SetLocalScale(_restScale);
    _press = 0.0f;
}

// Moves _press toward 1 while held and back to 0 after, on unscaled time so it still plays when
// game time is stopped. A frame of 0.02 s moves it by 0.25, so a full press takes four.
void Button::Update()
{
    constexpr float kPressSeconds = 0.08f;
    if (!_pressed && _press <= 0.0f) return;
    const float step = world().time.unscaledDeltaTime / kPressSeconds;
    _press = std::clamp(_press + (_pressed ? step : -step), 0.0f, 1.0f);
    ApplyPress();
}

void Button::ApplyPress()
{
    // At rest k is 1. With pressedScale 0.9 and _press 0.5, OutQuad gives 0.75 and k is 0.925.
    const float k = 1.0f + (pressedScale - 1.0f) * EaseValue(Ease::OutQuad, _press);
    transform()->SetLocalScale({_restScale.x * k, _restScale.y * k, _restScale.z});
}

// Slider

void Slider::Awake()
{
    // Content may author a value out of range: bring it in without an event.
    const float authored = value;
    value = std::isfinite(authored) ? authored : minValue;
    // The limits may be given in reverse, and std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    // Rounding can leave the range, so it is clamped again: with a maximum of 2.6, 2.6 rounds to 3
    // and returns to 2.6.
    if (wholeNumbers) value = std::clamp(std::round(value), lo, hi);
    UpdateVisuals();
}

// Returns whether the value changed. Value and visuals are updated before the event, so handlers
// see the new state.
bool Slider::Set(float v, bool notify)
{
    if (!std::isfinite(v)) return false;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::clamp(std::round(v), lo, hi);
    // Compared after clamping and rounding, so dragging within one whole step raises no events.
    if (v == value) return false;
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(FloatArg(v));
    return true;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const
{
    // An empty range would divide by zero. A reversed one works: from 10 to 0, a value of 7 gives
    // 0.3.
    if (maxValue == minValue) return 0.0f;
    const float n = (value - minValue) / (maxValue - minValue);
    return std::isfinite(n) ? std::clamp(n, 0.0f, 1.0f) : 0.0f;
}

void Slider::SetNormalizedValue(float n)
{
    if (!std::isfinite(n)) return;
    n = std::clamp(n, 0.0f, 1.0f);
    // Goes through SetValue, so whole numbers and the change event apply here too.
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e.position); }

void Slider::SetFromPointer(glm::vec2 p)
{
    const UIRect* track = GetComponent<UIRect>();
    if (!track) return;
    const Rect r = track->ScreenRect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const int axis = horizontal ? 0 : 1;
    const float extent = r.size()[axis];
    // Also stops a NaN extent.
    if (!(extent > 0.0f)) return;
    // On a track from 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed. Points off
    // the track are clamped by SetNormalizedValue.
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
        // The fill stays pinned to its starting side: at n = 0.25 it spans 0 to 0.25, or 0.75 to 1
        // when reversed.
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (UIRect* h = handleRect.Get()) h->anchorMin[axis] = h->anchorMax[axis] = reversed ? 1.0f - n : n;
}

// Toggle

void Toggle::Awake()
{
    // Brings the graphic in line with the authored state without raising an event.
    if (Image* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    isOn = on;
    if (Image* g = graphic.Get()) g->SetEnabled(on);
}

void Toggle::SetIsOn(bool on)
{
    // Setting the same state raises no event.
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(BoolArg(on));
}

void Toggle::OnPointerUp(const PointerEvent&, bool overSelf)
{
    if (overSelf) SetIsOn(!isOn);
}

// PointerDownSurface

void PointerDownSurface::OnPointerDown(const PointerEvent& e)
{
    // Stored before the event, so its handlers can read the pointer and position.
    _pressed = true;
    _pointerId = e.pointerId;
    _position = e.position;
    onPointerDown.Invoke(IntArg(e.pointerId));
}

void PointerDownSurface::OnPointerDrag(const PointerEvent& e) { _position = e.position; }

void PointerDownSurface::OnPointerUp(const PointerEvent& e, bool)
{
    _pressed = false;
    _position = e.position;
    onPointerUp.Invoke(IntArg(e.pointerId));
}

// Ends the press silently: onPointerUp is not raised.
void PointerDownSurface::OnDisable()
{
    UIGraphic::OnDisable();
    _pressed = false;
}

// Joystick

Rect Joystick::Area() const
{
    // Prefers the background, then the joystick's own rect.
    if (const UIRect* bg = background.Get()) return bg->ScreenRect();
    if (const UIRect* own = GetComponent<UIRect>()) return own->ScreenRect();
    return {};
}

void Joystick::OnPointerDown(const PointerEvent& e)
{
    _pressed = true;
    // Floating mode moves the background under the pointer, so input starts at zero; otherwise a
    // press off centre gives input at once.
    if (mode == JoystickMode::Floating)
    {
        if (UIRect* bg = background.Get()) bg->TranslateOnScreen(e.position - bg->ScreenRect().center());
        _center = e.position;
    }
    else
    {
        _center = Area().center();
    }
    Follow(e.position);
}

void Joystick::OnPointerDrag(const PointerEvent& e) { Follow(e.position); }

void Joystick::OnPointerUp(const PointerEvent&, bool) { Release(); }

void Joystick::OnDisable()
{
    UIGraphic::OnDisable();
    Release();
}

void Joystick::Follow(glm::vec2 p)
{
    // Each axis is divided by its own half size: with a radius of 50, an offset of 25 gives 0.5.
    const glm::vec2 radius = Area().size() * 0.5f;
    glm::vec2 in(0.0f);
    if (radius.x > 0.0f && radius.y > 0.0f)
    {
        in = (p - _center) / radius;
        const float length = glm::length(in);
        // Inside the dead zone input is zero; beyond it the value is not rescaled, so it starts at
        // the zone's size. Lengths over 1 are cut to 1 with the direction kept.
        if (!std::isfinite(length) || length <= std::max(0.0f, deadZone))
            in = glm::vec2(0.0f);
        else if (length > 1.0f)
            in /= length;
    }
    _input = in;
    if (UIRect* h = handle.Get())
    {
        // Turns screen units into the parent's: a radius of 100 at scale 2 moves the handle by up
        // to 50, times handleRange.
        const glm::vec2 s = h->ParentScale();
        if (s.x != 0.0f && s.y != 0.0f) h->anchoredPosition = in * radius / s * handleRange;
    }
}

// Shared by pointer up and disable, so input cannot stay stuck after either.
void Joystick::Release()
{
    _pressed = false;
    _input = glm::vec2(0.0f);
    if (UIRect* h = handle.Get()) h->anchoredPosition = glm::vec2(0.0f);
}
} // namespace engine
