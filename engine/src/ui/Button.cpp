// Button: a click on release over it, tints by state, locked by canvas groups.
#include "engine/ui/Button.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include <algorithm>

namespace engine
{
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
    if (_press > 0.0f) transform()->SetLocalScale(_restScale);
    _press = 0.0f;
}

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
    const float k = 1.0f + (pressedScale - 1.0f) * EaseValue(Ease::OutQuad, _press);
    transform()->SetLocalScale({_restScale.x * k, _restScale.y * k, _restScale.z});
}

void Button::Register(TypeRegistry& r)
{
    r.Component<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedScale", &Button::pressedScale)
        .Op("Press", &Button::Press);
}
} // namespace engine
