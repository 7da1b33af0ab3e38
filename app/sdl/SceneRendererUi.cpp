// The UI pass: enabled Images and Texts in canvas sorting order, then tree order (the persistent scene
// last, so its fade screen covers everything), laid out on the world's screen and scaled to the target.
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "sdl/SceneRenderer.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace sdlfront
{
namespace
{
/// Screen fades are animator states: their names say how much of the screen they cover. Each row is the
/// cover at the state's start and end; an object whose state is not listed draws as is.
struct FadeState
{
    const char* state;
    float from, to;
};
constexpr FadeState kFadeStates[] = {
    {"Idle", 0.0f, 0.0f},    {"FadeIn", 0.0f, 1.0f}, {"Covered", 1.0f, 1.0f},
    {"FadeOut", 1.0f, 0.0f}, {"Close", 0.0f, 1.0f},  {"Closed", 1.0f, 1.0f},
};

float FadeCover(const engine::GameObject& go)
{
    const auto* animator = go.GetComponent<engine::Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return 1.0f;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    for (const FadeState& f : kFadeStates)
        if (info.name == f.state)
        {
            const float t = info.loop || !std::isfinite(info.normalizedTime)
                                ? 1.0f
                                : std::clamp(info.normalizedTime, 0.0f, 1.0f);
            return f.from + (f.to - f.from) * t;
        }
    return 1.0f;
}

/// Draw order of a UI element: canvas sorting order, then scene, root and sibling indices.
struct UiKey
{
    int sortingOrder = 0;
    std::vector<int> path;
    bool operator<(const UiKey& o) const
    {
        if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
        return std::lexicographical_compare(path.begin(), path.end(), o.path.begin(), o.path.end());
    }
};

UiKey KeyOf(const engine::GameObject& go, const std::vector<engine::Scene*>& scenes)
{
    UiKey key;
    key.sortingOrder = engine::Canvas::SortingOrderOf(go);
    engine::Transform* t = go.transform();
    for (; t->parent(); t = t->parent())
        key.path.push_back(t->GetSiblingIndex());
    const engine::GameObject* root = t->gameObject();
    const engine::Scene* scene = root->scene();
    int rootIndex = 0;
    if (scene)
        rootIndex = static_cast<int>(std::find(scene->roots().begin(), scene->roots().end(), root) -
                                     scene->roots().begin());
    key.path.push_back(rootIndex);
    key.path.push_back(static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin()));
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

bool CanvasesEnabled(const engine::GameObject& go)
{
    for (engine::Transform* t = go.transform(); t; t = t->parent())
        if (const auto* c = t->gameObject()->GetComponent<engine::Canvas>(); c && !c->enabled()) return false;
    return true;
}

/// A box in target pixels, y down.
struct Box
{
    float x, y, w, h;
};

/// Where a block of `w` x `h` sits inside `box` for an alignment given as column 0..2 (left, centre,
/// right) and row 0..2 (upper, middle, lower).
Box Align(const Box& box, float w, float h, int column, int row)
{
    return {box.x + (box.w - w) * 0.5f * static_cast<float>(column),
            box.y + (box.h - h) * 0.5f * static_cast<float>(row), w, h};
}

/// The point of a ray from the rect's centre that leaves the rect, for radial fills.
glm::vec2 OnRectEdge(glm::vec2 center, glm::vec2 half, float angle)
{
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return center + d * std::min(tx, ty);
}

glm::vec4 Vec(const engine::Color& c, float alpha = 1.0f)
{
    auto clean = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return {clean(c.r), clean(c.g), clean(c.b), clean(c.a) * clean(alpha)};
}
} // namespace

void SceneRenderer::DrawUi(engine::World& world, int width, int height)
{
    struct Item
    {
        UiKey key;
        engine::UIGraphic* graphic;
    };
    std::vector<Item> items;
    std::vector<engine::Scene*> scenes;
    world.GetSystem<engine::UISystem>().graphics().ForEach(
        [&](engine::UIGraphic& g)
        {
            if (g.IsDestroying() || !g.isActiveAndEnabled()) return;
            if (!dynamic_cast<engine::Image*>(&g) && !dynamic_cast<engine::Text*>(&g)) return;
            if (!CanvasesEnabled(*g.gameObject())) return;
            if (scenes.empty()) scenes = world.loadedScenes();
            items.push_back({KeyOf(*g.gameObject(), scenes), &g});
        });
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _quads.Begin(glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f));
    const GLuint white = _quads.white();

    const float screenW = world.input.screenWidth > 0.0f ? world.input.screenWidth : 1080.0f;
    const float screenH = world.input.screenHeight > 0.0f ? world.input.screenHeight : 1920.0f;
    const float sx = static_cast<float>(width) / screenW, sy = static_cast<float>(height) / screenH;
    for (const Item& item : items)
    {
        engine::UIGraphic& g = *item.graphic;
        const engine::GameObject& go = *g.gameObject();
        const float alpha = engine::CanvasGroup::AlphaOf(go);
        if (!(alpha > 0.0f)) continue;
        // An element without a rect covers its screen (the fade screen, full-screen labels).
        const engine::UIRect* rect = g.rect();
        const engine::Rect r = rect ? rect->ScreenRect() : engine::Rect{{0.0f, 0.0f}, {screenW, screenH}};
        auto toTarget = [&](const engine::Rect& s) {
            return Box{s.min.x * sx, (screenH - s.max.y) * sy, s.size().x * sx, s.size().y * sy};
        };
        if (auto* image = dynamic_cast<engine::Image*>(&g))
        {
            engine::Color c = image->color;
            if (const auto* button = go.GetComponent<engine::Button>())
            {
                const engine::Color tint = button->CurrentColor();
                c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            }
            const glm::vec4 col = Vec(c, alpha * FadeCover(go));
            if (col.a <= 0.0f) continue;
            ++_stats.uiImages;
            Box box = toTarget(r);
            GLuint texture = white;
            if (!image->sprite.empty())
            {
                std::string error;
                const GlImage* sprite = _sprites.Get(world.content().root(), image->sprite, error);
                if (!error.empty()) world.log.LogError(go.name + ": " + error);
                if (!sprite) continue;
                // Sprites keep their proportions, centred in the rect.
                const float k = std::min(box.w / static_cast<float>(sprite->width),
                                         box.h / static_cast<float>(sprite->height));
                box = Align(box, static_cast<float>(sprite->width) * k,
                            static_cast<float>(sprite->height) * k, 1, 1);
                texture = sprite->texture;
            }
            if (image->fillMethod == engine::FillMethod::Radial360 && image->fillAmount < 1.0f)
            {
                const float amount =
                    std::isfinite(image->fillAmount) ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 0.0f;
                if (amount <= 0.0f) continue;
                const glm::vec2 center(box.x + box.w * 0.5f, box.y + box.h * 0.5f),
                    half(box.w * 0.5f, box.h * 0.5f);
                // Origins 0..3 are bottom, right, top, left; y runs down, so angles turn the other way.
                static const float kStart[] = {glm::half_pi<float>(), 0.0f, -glm::half_pi<float>(),
                                               glm::pi<float>()};
                const float start = kStart[std::clamp(image->fillOrigin, 0, 3)];
                const float sweep = glm::two_pi<float>() * amount * (image->fillClockwise ? -1.0f : 1.0f);
                const int steps = std::max(4, static_cast<int>(64 * amount));
                auto vertex = [&](glm::vec2 p)
                {
                    const glm::vec2 uv((p.x - box.x) / std::max(box.w, 1e-3f),
                                       (p.y - box.y) / std::max(box.h, 1e-3f));
                    return QuadVertex{{p, 0.0f}, uv, col};
                };
                for (int i = 0; i < steps; ++i)
                {
                    const glm::vec2 p0 =
                        OnRectEdge(center, half, start + sweep * static_cast<float>(i) / steps);
                    const glm::vec2 p1 =
                        OnRectEdge(center, half, start + sweep * static_cast<float>(i + 1) / steps);
                    _quads.Triangle(texture, vertex(center), vertex(p0), vertex(p1));
                }
                continue;
            }
            // A horizontal or vertical fill shows its share of the rect and of the sprite alike.
            const engine::Rect unit{{0.0f, 0.0f}, {1.0f, 1.0f}};
            const engine::Rect share = image->FilledRect(unit);
            const glm::vec2 a(box.x + share.min.x * box.w, box.y + (1.0f - share.max.y) * box.h);
            const glm::vec2 b(box.x + share.max.x * box.w, box.y + (1.0f - share.min.y) * box.h);
            _quads.Rect(texture, a, b, {share.min.x, 1.0f - share.max.y}, {share.max.x, 1.0f - share.min.y},
                        col);
        }
        else if (auto* text = dynamic_cast<engine::Text*>(&g))
        {
            if (text->text.empty()) continue;
            const float uiScale =
                rect ? rect->ParentScale().y * go.transform()->localScale().y : screenW / 1080.0f;
            // Whole pixel sizes draw from an atlas of exactly that size: sharp glyphs at rest.
            const float px = std::round(text->fontSize * uiScale * sy);
            if (!(px >= 2.0f)) continue;
            const Box box = toTarget(r);
            const int a = static_cast<int>(text->alignment);
            if (!_texts.Layout(text->text, px, text->bold, rect ? std::max(1.0f, box.w) : 0.0f, a % 3,
                               _layout))
                continue;
            // On whole pixels the glyphs keep the coverage SDL_ttf gave them.
            Box dst = Align(box, _layout.width, _layout.height, a % 3, a / 3);
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
            const glm::vec4 col = Vec(text->color, alpha);
            const glm::vec2 origin(dst.x, dst.y);
            for (const TextQuad& q : _layout.quads)
                _quads.Rect(_layout.texture, origin + q.a, origin + q.b, q.uvA, q.uvB, col);
            _stats.uiGlyphs += _layout.quads.size();
            ++_stats.uiTexts;
        }
    }
}

void SceneRenderer::DrawEdgePulse(float strength, int width, int height)
{
    const glm::vec4 col(120.0f / 255.0f, 200.0f / 255.0f, 1.0f, std::min(strength, 1.0f) * 0.8f);
    const float t = std::max(6.0f, static_cast<float>(width) * 0.02f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Box edges[] = {{0, 0, w, t}, {0, h - t, w, t}, {0, t, t, h - 2 * t}, {w - t, t, t, h - 2 * t}};
    for (const Box& e : edges)
        _quads.Rect(_quads.white(), {e.x, e.y}, {e.x + e.w, e.y + e.h}, {0, 0}, {1, 1}, col);
}
} // namespace sdlfront
