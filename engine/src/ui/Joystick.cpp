// Joystick: a fixed or floating stick whose input follows the pointer inside its area.
#include "engine/ui/Joystick.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>

namespace engine
{
// Turns pointer positions into a stick vector and a matching handle offset. A press stores the
// centre, in Floating mode after moving the background under the pointer, and then press and drag
// both go through Follow, which measures from that stored centre in units of half the area.
// Release and disabling clear the input and recentre the handle. The area is the background's
// rect, else the component's own, else empty, and an empty one gives zero input.
Rect Joystick::Area() const
{
    if (const UIRect* bg = background.Get()) return bg->ScreenRect();
    if (const UIRect* own = GetComponent<UIRect>()) return own->ScreenRect();
    return {};
}

void Joystick::OnPointerDown(const PointerEvent& e)
{
    _pressed = true;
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

void Joystick::OnPointerDrag(const PointerEvent& e)
{
    Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent&, bool)
{
    Release();
}

void Joystick::OnDisable()
{
    UIGraphic::OnDisable();
    Release();
}

void Joystick::Follow(glm::vec2 p)
{
    const glm::vec2 radius = Area().size() * 0.5f;
    glm::vec2 in(0.0f);
    if (radius.x > 0.0f && radius.y > 0.0f)
    {
        in = (p - _center) / radius;
        const float length = glm::length(in);
        // The dead zone cuts off without rescaling: at 0.2, a length of 0.2 gives zero and 0.21
        // stays 0.21.
        if (!std::isfinite(length) || length <= std::max(0.0f, deadZone))
            in = glm::vec2(0.0f);
        else if (length > 1.0f)
            in /= length;
    }
    _input = in;
    if (UIRect* h = handle.Get())
    {
        const glm::vec2 s = h->ParentScale();
        // The offset in * radius is in screen pixels but anchoredPosition is in the parent's
        // reference pixels: full input on a radius of 100 at scale 2 with handleRange 1 gives 50.
        if (s.x != 0.0f && s.y != 0.0f) h->anchoredPosition = in * radius / s * handleRange;
    }
}

void Joystick::Release()
{
    _pressed = false;
    _input = glm::vec2(0.0f);
    if (UIRect* h = handle.Get()) h->anchoredPosition = glm::vec2(0.0f);
}

void Joystick::Register(TypeRegistry& r)
{
    r.Enum<JoystickMode>("JoystickMode", {{"Fixed", 0}, {"Floating", 1}});
    r.Component<Joystick>("Joystick")
        .Field("mode", &Joystick::mode)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("raycastTarget", &Joystick::raycastTarget)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle);
}
} // namespace engine
