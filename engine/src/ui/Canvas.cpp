// Canvas: its scale for a screen, and the canvas and sorting order that govern an object.
#include "engine/ui/Canvas.h"
#include "Layout.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace engine
{
// Works out a canvas's scale for a screen size and finds which canvas governs an object. The two
// lookups walk from the object up through its parents, the object itself included.
float Canvas::ScaleFor(glm::vec2 screenSize) const
{
    return ui::ScaleOf(scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor, screenSize);
}

float Canvas::ScaleFactor() const
{
    return ScaleFor(ui::ScreenSize(world()));
}

// Each canvas met replaces the one before, so the outermost wins; null when there is none.
Canvas* Canvas::RootOf(const GameObject& go)
{
    Canvas* found = nullptr;
    for (Transform* t = go.transform(); t; t = t->parent())
        if (Canvas* c = ui::FindExact<Canvas>(*t->gameObject())) found = c;
    return found;
}

// The nearest canvas with overrideSorting decides and ends the walk. Otherwise the outermost one
// does, and an object under no canvas gets 0.
int Canvas::SortingOrderOf(const GameObject& go)
{
    const Canvas* last = nullptr;
    for (Transform* t = go.transform(); t; t = t->parent())
        if (Canvas* c = ui::FindExact<Canvas>(*t->gameObject()))
        {
            if (c->overrideSorting) return c->sortingOrder;
            last = c;
        }
    return last ? last->sortingOrder : 0;
}

void Canvas::Register(TypeRegistry& r)
{
    r.Enum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    r.Component<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
}
} // namespace engine
