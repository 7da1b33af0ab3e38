// UIRect: its rects on the screen and in its parent, from the shared layout.
#include "engine/ui/UIRect.h"
#include "Layout.h"
#include "engine/Registry.h"

namespace engine
{
// Answers each rect query with a fresh, uncached layout walk up the parents, so results follow the
// current anchors but cost grows with depth.
Rect UIRect::ScreenRect() const
{
    return ui::Place(*this).Screen();
}

Rect UIRect::LocalRect() const
{
    return ui::Place(*this).local;
}

glm::vec2 UIRect::ParentScale() const
{
    return ui::Place(*this).parent.scale;
}

// anchoredPosition is in the parent's reference pixels: 30 screen pixels at scale 1.5 add 20. An
// axis with zero scale is left alone to avoid dividing by zero.
void UIRect::TranslateOnScreen(glm::vec2 screenDelta)
{
    const glm::vec2 s = ParentScale();
    if (s.x != 0.0f) anchoredPosition.x += screenDelta.x / s.x;
    if (s.y != 0.0f) anchoredPosition.y += screenDelta.y / s.y;
}

void UIRect::Register(TypeRegistry& r)
{
    r.Component<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta);
}
} // namespace engine
