// CanvasGroup: alpha, interactivity and raycast blocking combined up the tree.
#include "engine/ui/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine
{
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
            const Component& component = *c;
            // Matches the exact type, so the cast below holds; disabled groups and those being
            // destroyed are passed over, and their ignoreParentGroups with them.
            if (typeid(component) != typeid(CanvasGroup) || component.IsDestroying() || !component.enabled())
                continue;
            const auto& g = static_cast<const CanvasGroup&>(component);
            f(g);
            stop = stop || g.ignoreParentGroups;
        }
        // Tested only after the whole object is visited, so several groups on one object all act
        // even if the first ignores its parents.
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaOf(const GameObject& go)
{
    // Alphas multiply: 0.5 under 0.5 gives 0.25. A non-finite alpha counts as 1 and leaves the
    // product unchanged.
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g)
                 { a *= std::isfinite(g.alpha) ? std::clamp(g.alpha, 0.0f, 1.0f) : 1.0f; });
    return a;
}

// One locked group on the walk is enough to lock the object; with no groups at all it stays
// interactable.
bool CanvasGroup::InteractableAt(const GameObject& go)
{
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

// Combined the same way, so a single group can turn blocking off.
bool CanvasGroup::BlocksRaycastsAt(const GameObject& go)
{
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

void CanvasGroup::Register(TypeRegistry& r)
{
    r.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
} // namespace engine
