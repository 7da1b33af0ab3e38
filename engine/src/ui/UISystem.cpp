// UI pointer handling: hit tests in draw order and the press / drag / release routing to handlers.
#include "engine/ui/UISystem.h"
#include "Layout.h"
#include "engine/Gestures.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <algorithm>

namespace engine
{
namespace
{
/// Draw order of a graphic: canvas sorting order, then its position in tree order.
struct DrawKey
{
    int sortingOrder = 0;
    std::vector<int> path; // scene, root, then sibling indices from the root down

    /// Later in tree order draws later (a child after its parent, a sibling after earlier ones).
    bool Above(const DrawKey& o) const
    {
        if (sortingOrder != o.sortingOrder) return sortingOrder > o.sortingOrder;
        return std::lexicographical_compare(o.path.begin(), o.path.end(), path.begin(), path.end());
    }
};

struct Hit
{
    UIGraphic* graphic;
    DrawKey key;
};

int IndexIn(const std::vector<GameObject*>& list, const GameObject* go)
{
    auto it = std::find(list.begin(), list.end(), go);
    return static_cast<int>(it - list.begin());
}

DrawKey KeyOf(const GameObject& go, const std::vector<Scene*>& scenes)
{
    DrawKey key;
    key.sortingOrder = Canvas::SortingOrderOf(go);
    Transform* t = go.transform();
    for (; t->parent(); t = t->parent()) key.path.push_back(t->GetSiblingIndex());
    const GameObject* root = t->gameObject();
    const Scene* scene = root->scene();
    const int sceneIndex = static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
    key.path.push_back(scene ? IndexIn(scene->roots(), root) : 0);
    key.path.push_back(sceneIndex);
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

/// False when a canvas above is disabled.
bool CanvasesEnabled(const GameObject& go)
{
    for (Transform* t = go.transform(); t; t = t->parent())
        if (const Canvas* c = ui::FindExact<Canvas>(*t->gameObject()); c && !c->enabled()) return false;
    return true;
}

struct Found
{
    Component* component = nullptr;
    PointerHandler* handler = nullptr;
};

/// The first enabled handler on the object or above it, within its canvas.
Found FindHandler(GameObject* go)
{
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    {
        GameObject* g = t->gameObject();
        for (const auto& c : g->components())
        {
            if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return {c.get(), h};
        }
        if (ui::FindExact<Canvas>(*g)) break;
    }
    return {};
}

PointerHandler* HandlerOf(const Ref<Component>& ref)
{
    Component* c = ref.Get();
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}
} // namespace

UISystem::UISystem(World& world) : _world(world)
{
    // Made first so it sits before this system in the world's list: gestures dispatch first.
    world.GetSystem<GestureSystem>();
}

std::vector<UIGraphic*> UISystem::RaycastAll(glm::vec2 p) const
{
    std::vector<Hit> hits;
    std::vector<Scene*> scenes;
    ui::LayoutCache cache; // siblings share their parents' placements
    _graphics.ForEach([&](UIGraphic& g) {
        if (g.IsDestroying() || !g.isActiveAndEnabled() || !g.IsRaycastTarget()) return;
        const UIRect* rect = g.rect();
        if (!rect || !ui::Place(*rect, &cache).Screen().Contains(p)) return;
        const GameObject& go = *g.gameObject();
        if (!CanvasesEnabled(go) || !CanvasGroup::BlocksRaycastsAt(go)) return;
        if (scenes.empty()) scenes = _world.loadedScenes();
        hits.push_back({&g, KeyOf(go, scenes)});
    });
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.key.Above(b.key); });
    std::vector<UIGraphic*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.graphic);
    return out;
}

UIGraphic* UISystem::Raycast(glm::vec2 p) const
{
    std::vector<UIGraphic*> all = RaycastAll(p);
    return all.empty() ? nullptr : all.front();
}

UISystem::Pointer* UISystem::FindPointer(int id)
{
    for (auto& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

const UISystem::Pointer* UISystem::FindPointer(int id) const
{
    for (const auto& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

bool UISystem::IsPointerOverUI(int pointerId) const
{
    if (const Pointer* p = FindPointer(pointerId); p && p->overUi) return true;
    glm::vec2 position = _world.input.mousePosition;
    if (pointerId >= 0)
    {
        const Touch* t = _world.input.FindTouch(pointerId);
        if (!t) return false;
        position = t->position;
    }
    return Raycast(position) != nullptr;
}

void UISystem::Press(int id, glm::vec2 position)
{
    if (FindPointer(id)) Release(id, position, true); // a missed release
    UIGraphic* hit = Raycast(position);
    if (!hit) return;
    Pointer p;
    p.id = id;
    p.overUi = true;
    p.pressPosition = p.position = position;
    const Found found = FindHandler(hit->gameObject());
    const bool usable = found.handler && found.handler->AcceptsPointer() &&
                        CanvasGroup::InteractableAt(*found.component->gameObject());
    if (usable) p.handler = found.component;
    _pointers.push_back(p);
    if (usable) found.handler->OnPointerDown({id, position, position});
}

void UISystem::Drag(int id, glm::vec2 position)
{
    Pointer* p = FindPointer(id);
    if (!p || p->position == position) return;
    p->position = position;
    if (PointerHandler* h = HandlerOf(p->handler)) h->OnPointerDrag({id, position, p->pressPosition});
}

void UISystem::Release(int id, glm::vec2 position, bool canceled)
{
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == _pointers.end()) return;
    const Pointer p = *it;
    _pointers.erase(it);
    PointerHandler* h = HandlerOf(p.handler);
    if (!h) return;
    bool overSelf = false;
    if (!canceled && h->AcceptsPointer() && CanvasGroup::InteractableAt(*p.handler->gameObject()))
    {
        UIGraphic* hit = Raycast(position);
        overSelf = hit && FindHandler(hit->gameObject()).component == p.handler.Get();
    }
    h->OnPointerUp({id, position, p.pressPosition}, overSelf);
}

void UISystem::FrameStart()
{
    const InputState& in = _world.input;
    // Copy: handlers may change input or the UI while we walk.
    std::vector<Touch> touches;
    for (int i = 0; i < in.touchCount(); ++i) touches.push_back(in.GetTouch(i));
    // Touches that vanished without an end (a front end skipped it) release as canceled.
    std::vector<int> gone;
    for (const Pointer& p : _pointers)
        if (p.id >= 0 && !in.FindTouch(p.id)) gone.push_back(p.id);
    for (int id : gone) Release(id, glm::vec2(0.0f), true);

    for (const Touch& t : touches)
    {
        switch (t.phase)
        {
        case TouchPhase::Began:
            Press(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            Drag(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            Drag(t.fingerId, t.position);
            Release(t.fingerId, t.position, false);
            break;
        case TouchPhase::Canceled:
            Release(t.fingerId, t.position, true);
            break;
        }
    }
    // One press, one pointer: where a touch also drives the primary button (a phone, or the window's
    // left button as finger 0), the touch is the pointer and the button is its echo. The mouse
    // presses only while no touch is on the screen; a mouse press already held goes on to its release.
    const glm::vec2 mouse = in.mousePosition;
    if (in.GetMouseButtonDown(0))
    {
        if (touches.empty()) Press(-1, mouse);
    }
    else if (in.GetMouseButton(0))
        Drag(-1, mouse);
    if (in.GetMouseButtonUp(0))
    {
        Drag(-1, mouse);
        Release(-1, mouse, false);
    }
}
} // namespace engine
