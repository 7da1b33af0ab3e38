// Toggle: flips on a click and shows its graphic while on.
#include "engine/ui/Toggle.h"
#include "OpArgs.h"
#include "engine/Registry.h"

namespace engine
{
// Keeps isOn and the graphic's enabled state in step, from Awake onward. SetIsOn raises the event
// only on a real change, after state and graphic are updated through SetIsOnWithoutNotify. A click
// counts only when the release ends over the toggle, so sliding off first changes nothing.
void Toggle::Awake()
{
    if (Image* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    isOn = on;
    if (Image* g = graphic.Get()) g->SetEnabled(on);
}

void Toggle::SetIsOn(bool on)
{
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(ui::BoolArg(on));
}

void Toggle::OnPointerUp(const PointerEvent&, bool overSelf)
{
    if (overSelf) SetIsOn(!isOn);
}

void Toggle::Register(TypeRegistry& r)
{
    r.Component<Toggle>("Toggle")
        .Field("isOn", &Toggle::isOn)
        .Field("interactable", &Toggle::interactable)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic)
        .Op("SetIsOn", &Toggle::SetIsOn)
        .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
} // namespace engine
