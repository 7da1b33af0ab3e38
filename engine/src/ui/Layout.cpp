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
// Works out where a UIRect lands on the screen. Place climbs from the element to the nearest
// canvas or cached ancestor, collecting rects, then goes back down, resolving each against its
// parent's rect with Anchored and composing the frame its children use. Rects stay in reference
// pixels until a frame's Apply converts them. Cached placements are not refreshed here, so a cache
// must not outlive a layout change.
Rect Anchored(const UIRect& u, const Rect& parent)
{
    const glm::vec2 size = parent.size();
    const glm::vec2 aMin = parent.min + u.anchorMin * size;
    const glm::vec2 aMax = parent.min + u.anchorMax * size;
    // sizeDelta is added to the anchor span: in a parent 100 wide, anchors 0 and 1 with sizeDelta
    // -20 and pivot 0.5 give a width of 80, from 10 to 90.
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
glm::vec2 ScreenSize(const World& world)
{
    auto sane = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    return {sane(world.input.screenWidth), sane(world.input.screenHeight)};
}

float ScaleOf(CanvasScaleMode mode, glm::vec2 reference, float match, float factor, glm::vec2 screen)
{
    if (mode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
    // The negated test also sends NaN sides to 1, and leaves only positive ratios for the
    // logarithms.
    if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    // Blending in log space keeps a 2x wider and 2x shorter screen at scale 1 for a match of 0.5.
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const float s = std::exp2(logW + (logH - logW) * m);
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

Rect Placement::Screen() const
{
    const glm::vec2 a = own.Apply(local.min);
    const glm::vec2 b = own.Apply(local.max);
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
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
                // The stored placement already includes that ancestor's own rect, so the ancestor
                // stays out of the chain and the fold resumes below it.
                p = it->second;
                based = true;
                break;
            }
        if (FindExact<Canvas>(*go))
        {
            const Canvas* root = Canvas::RootOf(*go);
            const glm::vec2 screen = ScreenSize(self.world());
            const float scale = root->ScaleFor(screen);
            // A canvas covers the whole screen and its own UIRect is not read, since the loop ends
            // before adding it. A 1080 by 1920 screen at scale 2 gives 540 by 960.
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
        // With a match of 0 the width alone sets the scale: a screen 540 wide and 1920 high gives
        // 0.5.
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
        // Saved before own changes, because the new offset and scale both derive from the frame
        // above.
        p.parent = p.own;
        // This offset keeps the pivot still while the element scales: under an identity parent, a
        // pivot at 100 with scale 0.5 gives offset 50, and 50 + 0.5 * 100 is 100 again.
        p.own.offset = p.parent.Apply(pivotAt * (glm::vec2(1.0f) - ls));
        p.own.scale = p.parent.scale * ls;
        p.local = local;
        if (cache && &u != &self) cache->emplace(u.gameObject(), p);
    }
    return p;
}
} // namespace ui
} // namespace engine
