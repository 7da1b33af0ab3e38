// Button: a click on release over it, tints by state, locked by canvas groups.
#include "engine/ui/Button.h"
#include "engine/Registry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine
{
// Fires onClick when the pointer is released over the button, or when Press is called on one that
// is enabled and interactable. Pointer down and up keep the pressed flag, which picks the tint
// unless the button or a canvas group above it is locked. Disabling clears the flag.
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
    _pressed = true;
}

// The flag is cleared before onClick, so handlers see the button already released.
void Button::OnPointerUp(const PointerEvent&, bool overSelf)
{
    _pressed = false;
    if (overSelf) onClick.Invoke();
}

void Button::OnDisable()
{
    _pressed = false;
}

void Button::Register(TypeRegistry& r)
{
    r.Component<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Op("Press", &Button::Press);
}
} // namespace engine
