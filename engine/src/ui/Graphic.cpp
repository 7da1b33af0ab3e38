// UI graphics: joining and leaving the UISystem, and the rect they are hit in.
#include "engine/ui/Graphic.h"
#include "Layout.h"
#include "engine/World.h"
#include "engine/ui/UISystem.h"

namespace engine
{
void UIGraphic::OnEnable()
{
    world().GetSystem<UISystem>().graphics().Add(this);
}

void UIGraphic::OnDisable()
{
    if (auto* system = world().FindSystem<UISystem>()) system->graphics().Remove(this);
}

UIRect* UIGraphic::rect() const
{
    if (!_rect || _rect->IsDestroying()) _rect = ui::FindExact<UIRect>(*gameObject());
    return _rect.Get();
}
} // namespace engine
