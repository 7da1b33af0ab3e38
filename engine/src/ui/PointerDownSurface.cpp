// PointerDownSurface: reports presses and releases anywhere on its rect.
#include "engine/ui/PointerDownSurface.h"
#include "OpArgs.h"
#include "engine/Registry.h"

namespace engine
{
// Records the latest press state, pointer id and position, and raises an event on press and
// release with the pointer id as its argument. State is written before the event, so a listener
// reads current values. Disabling drops the press without raising onPointerUp, so not every press
// is paired with a release event.
void PointerDownSurface::OnPointerDown(const PointerEvent& e)
{
    _pressed = true;
    _pointerId = e.pointerId;
    _position = e.position;
    onPointerDown.Invoke(ui::IntArg(e.pointerId));
}

void PointerDownSurface::OnPointerDrag(const PointerEvent& e)
{
    _position = e.position;
}

void PointerDownSurface::OnPointerUp(const PointerEvent& e, bool)
{
    _pressed = false;
    _position = e.position;
    onPointerUp.Invoke(ui::IntArg(e.pointerId));
}

void PointerDownSurface::OnDisable()
{
    UIGraphic::OnDisable();
    _pressed = false;
}

void PointerDownSurface::Register(TypeRegistry& r)
{
    r.Component<PointerDownSurface>("PointerDownSurface")
        .Field("raycastTarget", &PointerDownSurface::raycastTarget)
        .Field("onPointerDown", &PointerDownSurface::onPointerDown)
        .Field("onPointerUp", &PointerDownSurface::onPointerUp);
}
} // namespace engine
