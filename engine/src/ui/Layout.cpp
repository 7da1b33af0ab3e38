// Anchored layout: folds the UIRect chain from the canvas down to an element, and canvas scaling.
#include "Layout.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{
namespace
{
glm::vec2 ScreenSize(const World& world)
{
    auto sane = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    return {sane(world.input.screenWidth), sane(world.input.screenHeight)};
}

float ScaleOf(CanvasScaleMode mode, glm::vec2 reference, float match, float factor, glm::vec2 screen)
{
    if (mode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
    if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    // Blending in log space keeps a 2x wider and 2x shorter screen at scale 1 for a match of 0.5.
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const float s = std::exp2(logW + (logH - logW) * m);
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

Rect Anchored(const UIRect& u, const Rect& parent)
{
    const glm::vec2 size = parent.size();
    const glm::vec2 aMin = parent.min + u.anchorMin * size;
    const glm::vec2 aMax = parent.min + u.anchorMax * size;
    const glm::vec2 ownSize = (aMax - aMin) + u.sizeDelta;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * u.pivot + u.anchoredPosition;
    Rect r;
    r.min = pivotAt - ownSize * u.pivot;
    r.max = r.min + ownSize;
    return r;
}

} // namespace

namespace ui
{
Rect Placement::Screen() const
{
    const glm::vec2 a = own.Apply(local.min);
    const glm::vec2 b = own.Apply(local.max);
    return Rect{glm::min(a, b), glm::max(a, b)};
}

Placement Place(const UIRect& self, LayoutCache* cache)
{
    // Elements from self up to the first object with a Canvas or a placement known already.
    thread_local std::vector<const UIRect*> chain;
    chain.clear();
    Placement p;
    bool based = false;
    for (Transform* t = self.transform(); t; t = t->parent())
    {
        const GameObject* go = t->gameObject();
        if (cache && t != self.transform())
            if (auto it = cache->find(go); it != cache->end())
            {
                p = it->second;
                based = true;
                break;
            }
        if (FindExact<Canvas>(*go))
        {
            const Canvas* root = Canvas::RootOf(*go);
            const glm::vec2 screen = ScreenSize(self.world());
            const float scale = root->ScaleFor(screen);
            p.local = Rect{glm::vec2(0.0f), screen / scale};
            p.parent.scale = glm::vec2(scale);
            p.own = p.parent;
            based = true;
            if (cache && t != self.transform()) cache->emplace(go, p);
            break;
        }
        if (const UIRect* u = FindExact<UIRect>(*go)) chain.push_back(u);
    }
    if (!based)
    {
        const glm::vec2 screen = ScreenSize(self.world());
        const float scale =
            ScaleOf(CanvasScaleMode::ScaleWithScreenSize, {1080.0f, 1920.0f}, 0.0f, 1.0f, screen);
        p.local = Rect{glm::vec2(0.0f), screen / scale};
        p.parent.scale = glm::vec2(scale);
        p.own = p.parent;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        const UIRect& u = **it;
        const Rect local = Anchored(u, p.local);
        const glm::vec3 ls3 = u.transform()->localScale();
        const glm::vec2 ls(ls3.x, ls3.y);
        const glm::vec2 pivotAt = local.min + local.size() * u.pivot;
        p.parent = p.own;
        p.own.offset = p.parent.Apply(pivotAt * (glm::vec2(1.0f) - ls));
        p.own.scale = p.parent.scale * ls;
        p.local = local;
        if (cache && &u != &self) cache->emplace(u.gameObject(), p);
    }
    return p;
}
} // namespace ui

Rect UIRect::ScreenRect() const { return ui::Place(*this).Screen(); }

Rect UIRect::LocalRect() const { return ui::Place(*this).local; }

glm::vec2 UIRect::ParentScale() const { return ui::Place(*this).parent.scale; }

void UIRect::TranslateOnScreen(glm::vec2 screenDelta)
{
    const glm::vec2 s = ParentScale();
    if (s.x != 0.0f) anchoredPosition.x += screenDelta.x / s.x;
    if (s.y != 0.0f) anchoredPosition.y += screenDelta.y / s.y;
}

float Canvas::ScaleFor(glm::vec2 screenSize) const
{
    return ScaleOf(scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor, screenSize);
}

float Canvas::ScaleFactor() const { return ScaleFor(ScreenSize(world())); }

Canvas* Canvas::RootOf(const GameObject& go)
{
    Canvas* found = nullptr;
    for (Transform* t = go.transform(); t; t = t->parent())
        if (Canvas* c = ui::FindExact<Canvas>(*t->gameObject())) found = c;
    return found;
}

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

namespace
{
/// Visits the enabled groups that act on an object, nearest first, up to a group ignoring its parents.
template <class F> void ForEachGroup(const GameObject& go, F&& f)
{
    for (Transform* t = go.transform(); t; t = t->parent())
    {
        bool stop = false;
        for (const auto& c : t->gameObject()->components())
        {
            if (typeid(*c) != typeid(CanvasGroup) || c->IsDestroying() || !c->enabled()) continue;
            const auto& g = static_cast<const CanvasGroup&>(*c);
            f(g);
            stop = stop || g.ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaOf(const GameObject& go)
{
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        a *= std::isfinite(g.alpha) ? std::clamp(g.alpha, 0.0f, 1.0f) : 1.0f;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& go)
{
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go)
{
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}
} // namespace engine
