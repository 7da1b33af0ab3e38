// The UI's registered types, one line per type; each type registers itself beside its source.
#include "engine/Registry.h"
#include "engine/TextAlignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDownSurface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

namespace engine
{
void RegisterUiTypes(TypeRegistry& r)
{
    RegisterTextAlignment(r);
    UIRect::Register(r);
    Canvas::Register(r);
    CanvasGroup::Register(r);
    Text::Register(r);
    Image::Register(r);
    Button::Register(r);
    Slider::Register(r);
    Toggle::Register(r);
    PointerDownSurface::Register(r);
    Joystick::Register(r);
}
} // namespace engine
