// Software-friendly drawing: triangles are shaded once per face on the CPU, clipped to the near plane
// and a guard band, sorted far to near (painter's order) and handed to SDL_RenderGeometry in batches.
#include "sdl/SceneRenderer.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "sdl/ShapeMeshes.h"
#include "sdl/SpriteShapes.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace sdlfront
{
namespace
{
constexpr float kAmbient = 0.38f;
constexpr float kExposure = 1.6f;
constexpr float kGuardBand = 3.0f; // clip x and y at this many times the view, keeping coordinates sane
constexpr float kBlinkToWhite = 0.6f;
// Painter's order needs small triangles: a long ground face would sort in front of what stands on it.
constexpr float kMaxEdge = 2.0f; // world units
constexpr int kMaxSplits = 10;   // bisections of one mesh triangle at most (1024 pieces)
// The pieces of a split face meet in T-junctions, and the rasteriser leaves pixels on a shared edge to
// neither side: every opaque triangle grows by this many pixels at each edge so that neighbours overlap.
constexpr float kSealPixels = 0.5f;
constexpr float kSealMiterLimit = 3.0f; // a sharp corner moves out at most this many times the seal

Uint8 Byte(float v)
{
    if (!std::isfinite(v)) return 0;
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const engine::Color& c, float alpha = 1.0f)
{
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)};
}

bool Finite(const glm::vec4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

/// Clips a convex polygon in clip space against the planes dot(plane, v) >= 0.
int ClipPolygon(glm::vec4* poly, int count, glm::vec4* scratch)
{
    static const glm::vec4 planes[] = {
        {0, 0, 1, 1}, // near: z >= -w
        {-1, 0, 0, kGuardBand}, {1, 0, 0, kGuardBand}, {0, -1, 0, kGuardBand}, {0, 1, 0, kGuardBand},
    };
    glm::vec4* in = poly;
    glm::vec4* out = scratch;
    for (const glm::vec4& plane : planes)
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
        {
            const glm::vec4& a = in[i];
            const glm::vec4& b = in[(i + 1) % count];
            const float da = glm::dot(plane, a), db = glm::dot(plane, b);
            if (da >= 0.0f) out[n++] = a;
            if ((da >= 0.0f) != (db >= 0.0f)) out[n++] = a + (b - a) * (da / (da - db));
        }
        count = n;
        std::swap(in, out);
        if (count < 3) return 0;
    }
    if (in != poly) std::copy(in, in + count, poly);
    return count;
}

/// Moves each edge of a screen triangle outwards by `d` pixels, the corners to where the moved edges meet
/// (capped at sharp corners).
void Grow(SDL_Vertex* t, float d)
{
    const glm::vec2 p[3] = {{t[0].position.x, t[0].position.y},
                            {t[1].position.x, t[1].position.y},
                            {t[2].position.x, t[2].position.y}};
    const glm::vec2 centroid = (p[0] + p[1] + p[2]) / 3.0f;
    glm::vec2 n[3]; // outward normal of the edge from corner i to corner i + 1
    for (int i = 0; i < 3; ++i)
    {
        const glm::vec2 e = p[(i + 1) % 3] - p[i];
        const float len = glm::length(e);
        if (!(len > 1e-4f)) return; // degenerate: nothing to seal
        n[i] = glm::vec2(e.y, -e.x) / len;
        if (glm::dot(n[i], centroid - p[i]) > 0.0f) n[i] = -n[i];
    }
    for (int i = 0; i < 3; ++i)
    {
        const glm::vec2 a = n[(i + 2) % 3], b = n[i]; // the two edges meeting at corner i
        glm::vec2 offset = (a + b) * (d / std::max(1.0f + glm::dot(a, b), 1e-3f));
        const float len = glm::length(offset);
        if (len > d * kSealMiterLimit) offset *= d * kSealMiterLimit / len;
        t[i].position.x += offset.x;
        t[i].position.y += offset.y;
    }
}

/// Screen fades are animator states without curves: their names say how much of the screen they cover.
/// Each row is the cover at the state's start and end; an object whose state is not listed draws as is.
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

/// Where a block of `size` sits inside `box` (SDL coordinates, y down) for an alignment given as
/// column 0..2 (left, centre, right) and row 0..2 (upper, middle, lower).
SDL_FRect Align(const SDL_FRect& box, float w, float h, int column, int row)
{
    const float x = box.x + (box.w - w) * 0.5f * static_cast<float>(column);
    const float y = box.y + (box.h - h) * 0.5f * static_cast<float>(row);
    return {x, y, w, h};
}

/// The point of a ray from the rect's centre that leaves the rect, for radial fills.
glm::vec2 OnRectEdge(glm::vec2 center, glm::vec2 half, float angle)
{
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return center + d * std::min(tx, ty);
}
} // namespace

void SyncCameraTargets(engine::World& world)
{
    const int w = std::max(1, static_cast<int>(std::lround(world.input.screenWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(world.input.screenHeight)));
    for (engine::Camera* c : world.FindObjectsOfType<engine::Camera>())
    {
        c->pixelWidth = w;
        c->pixelHeight = h;
    }
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : _renderer(renderer), _texts(renderer)
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Draw(engine::World& world, int width, int height, float edgePulse)
{
    _stats = {};
    _width = std::max(1, width);
    _height = std::max(1, height);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    DrawScene(world, _width, _height);
    DrawUi(world, _width, _height);
    if (edgePulse > 0.0f)
    {
        const Uint8 a = Byte(std::min(edgePulse, 1.0f) * 0.8f);
        const float t = std::max(6.0f, static_cast<float>(_width) * 0.02f);
        const float w = static_cast<float>(_width), h = static_cast<float>(_height);
        const SDL_FRect edges[] = {
            {0, 0, w, t}, {0, h - t, w, t}, {0, t, t, h - 2 * t}, {w - t, t, t, h - 2 * t}};
        SDL_SetRenderDrawColor(_renderer, 120, 200, 255, a);
        SDL_RenderFillRectsF(_renderer, edges, 4);
    }
    _texts.EndFrame();
}

void SceneRenderer::DrawScene(engine::World& world, int width, int height)
{
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera)
    {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        return;
    }
    // The camera's aspect follows the world's screen, which the target shares up to a uniform scale.
    camera->pixelWidth = std::max(1, static_cast<int>(std::lround(world.input.screenWidth)));
    camera->pixelHeight = std::max(1, static_cast<int>(std::lround(world.input.screenHeight)));
    engine::BuildRenderList(world, *camera, _list);
    const SDL_Color bg = ToSdl(_list.backgroundColor);
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(_renderer);

    const glm::mat4 inverseView = glm::inverse(_list.view);
    _cameraPos = glm::vec3(inverseView[3]);
    _cameraForward = glm::normalize(glm::vec3(inverseView[2]));
    _orthographic = camera->orthographic;
    _tris.clear();
    for (const engine::RenderShape& s : _list.shapes)
        AddShape(s, _list.view, _list.projection);
    for (const engine::RenderParticle& p : _list.particles)
        AddParticle(p, _list.view, _list.projection);
    std::stable_sort(_tris.begin(), _tris.end(),
                     [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
    _stats.triangles = _tris.size();

    // Texts are textured quads, drawn between the triangles that lie behind and in front of them.
    std::vector<const engine::RenderText*> texts;
    for (const auto& t : _list.texts)
        texts.push_back(&t);
    std::stable_sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->depth > b->depth; });
    std::size_t next = 0;
    for (const engine::RenderText* t : texts)
    {
        FlushTriangles(next, t->depth);
        DrawText3D(*t, _list.view, _list.projection);
    }
    FlushTriangles(next, -std::numeric_limits<float>::infinity());
    (void)width;
    (void)height;
}

void SceneRenderer::AddShape(const engine::RenderShape& shape, const glm::mat4& view, const glm::mat4& proj)
{
    engine::Color base = shape.color;
    if (shape.material)
    {
        // "_Rate" is the level's blink: it lifts the colour towards white.
        const float rate = shape.material->GetFloat("_Rate", 0.0f);
        if (std::isfinite(rate) && rate > 0.0f)
        {
            const float k = std::min(rate, 1.0f) * kBlinkToWhite;
            base.r += (1.0f - base.r) * k;
            base.g += (1.0f - base.g) * k;
            base.b += (1.0f - base.b) * k;
        }
    }
    const glm::mat4 viewProj = proj * view;
    const bool mirrored = glm::determinant(glm::mat3(shape.world)) < 0.0f;
    for (const Triangle& t : UnitMesh(shape.shape))
    {
        const glm::vec3 wa = glm::vec3(shape.world * glm::vec4(t.a, 1.0f));
        const glm::vec3 wb = glm::vec3(shape.world * glm::vec4(t.b, 1.0f));
        const glm::vec3 wc = glm::vec3(shape.world * glm::vec4(t.c, 1.0f));
        glm::vec3 n = glm::cross(wb - wa, wc - wa);
        const float len = glm::length(n);
        if (!(len > 1e-12f)) continue;
        n /= len;
        // A mirroring scale turns the winding over; the mesh's own orientation still says outside.
        if (mirrored) n = -n;
        const glm::vec3 centroid = (wa + wb + wc) / 3.0f;
        const glm::vec3 toFace = _orthographic ? _cameraForward : centroid - _cameraPos;
        if (glm::dot(n, toFace) >= 0.0f) continue; // facing away
        const SDL_Color color = ToSdl(Shade(base, n, centroid));
        // Bisect the longest edge until every piece is small (a stack instead of recursion).
        struct Piece
        {
            glm::vec3 a, b, c;
            int splits;
        };
        Piece stack[kMaxSplits + 2];
        int top = 0;
        stack[top++] = {wa, wb, wc, 0};
        while (top > 0)
        {
            const Piece p = stack[--top];
            const float ab = glm::length(p.b - p.a), bc = glm::length(p.c - p.b), ca = glm::length(p.a - p.c);
            const float longest = std::max({ab, bc, ca});
            if (longest > kMaxEdge && p.splits < kMaxSplits && top + 2 <= kMaxSplits + 2)
            {
                // Rotate so that a-b is the longest edge, then cut it at its middle.
                Piece q = p;
                if (bc == longest)
                    q = {p.b, p.c, p.a, p.splits};
                else if (ca == longest)
                    q = {p.c, p.a, p.b, p.splits};
                const glm::vec3 m = (q.a + q.b) * 0.5f;
                stack[top++] = {q.a, m, q.c, p.splits + 1};
                stack[top++] = {m, q.b, q.c, p.splits + 1};
                continue;
            }
            glm::vec4 poly[3] = {viewProj * glm::vec4(p.a, 1.0f), viewProj * glm::vec4(p.b, 1.0f),
                                 viewProj * glm::vec4(p.c, 1.0f)};
            const float depth = glm::dot((p.a + p.b + p.c) / 3.0f - _cameraPos, _cameraForward);
            AddPolygon(poly, 3, color, depth, color.a == 255);
        }
    }
}

engine::Color SceneRenderer::Shade(const engine::Color& base, glm::vec3 n, glm::vec3 at) const
{
    glm::vec3 light(kAmbient);
    for (const engine::RenderLight& l : _list.lights)
    {
        const glm::vec3 lc(l.color.r, l.color.g, l.color.b);
        float k = 0.0f;
        if (l.type == engine::LightType::Directional)
            k = std::max(0.0f, glm::dot(n, -l.direction));
        else
        {
            const glm::vec3 d = l.position - at;
            const float dist = glm::length(d);
            if (dist <= 1e-6f || dist >= l.range) continue;
            const glm::vec3 dir = d / dist;
            const float fall = 1.0f - dist / l.range;
            k = std::max(0.0f, glm::dot(n, dir)) * fall * fall;
            if (l.type == engine::LightType::Spot &&
                glm::dot(-dir, l.direction) < std::cos(glm::radians(l.spotAngle * 0.5f)))
                k = 0.0f;
        }
        light += lc * (k * std::max(0.0f, l.intensity));
    }
    // Without a light the scene still shows its forms, lit from above and behind the viewer.
    if (_list.lights.empty())
        light += glm::vec3(std::max(0.0f, glm::dot(n, glm::normalize(glm::vec3(0.3f, 0.8f, -0.5f)))));
    // A soft roll-off instead of clipping: a strong sun still leaves the faces of a box apart.
    auto tone = [](float v) { return std::min(1.0f, kExposure * v / (1.0f + v)); };
    return {base.r * tone(light.r), base.g * tone(light.g), base.b * tone(light.b), base.a};
}

void SceneRenderer::AddParticle(const engine::RenderParticle& p, const glm::mat4& view, const glm::mat4& proj)
{
    // A camera-facing square: built in camera space, where x and y are the screen's axes.
    const glm::vec3 c = glm::vec3(view * glm::vec4(p.position, 1.0f));
    const float h = std::max(0.0f, p.size) * 0.5f;
    if (!(h > 0.0f)) return;
    glm::vec4 poly[8] = {
        proj * glm::vec4(c + glm::vec3(-h, -h, 0), 1.0f), proj * glm::vec4(c + glm::vec3(h, -h, 0), 1.0f),
        proj * glm::vec4(c + glm::vec3(h, h, 0), 1.0f), proj * glm::vec4(c + glm::vec3(-h, h, 0), 1.0f)};
    AddPolygon(poly, 4, ToSdl(p.color), c.z, false);
}

void SceneRenderer::AddPolygon(const glm::vec4* clip, int count, SDL_Color color, float depth, bool seal)
{
    glm::vec4 poly[10], scratch[10];
    for (int i = 0; i < count; ++i)
    {
        if (!Finite(clip[i])) return;
        poly[i] = clip[i];
    }
    count = ClipPolygon(poly, count, scratch);
    if (count < 3) return;
    SDL_Vertex v[10];
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    for (int i = 0; i < count; ++i)
    {
        const float iw = 1.0f / poly[i].w;
        v[i].position = {(poly[i].x * iw * 0.5f + 0.5f) * w, (0.5f - poly[i].y * iw * 0.5f) * h};
        v[i].color = color;
        v[i].tex_coord = {0.0f, 0.0f};
    }
    for (int i = 1; i + 1 < count; ++i)
    {
        _tris.push_back({{v[0], v[i], v[i + 1]}, depth});
        if (seal) Grow(_tris.back().v, kSealPixels);
    }
}

void SceneRenderer::FlushTriangles(std::size_t& next, float untilDepth)
{
    _batch.clear();
    for (; next < _tris.size() && _tris[next].depth >= untilDepth; ++next)
        _batch.insert(_batch.end(), std::begin(_tris[next].v), std::end(_tris[next].v));
    if (!_batch.empty())
        SDL_RenderGeometry(_renderer, nullptr, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
}

void SceneRenderer::DrawText3D(const engine::RenderText& t, const glm::mat4& view, const glm::mat4& proj)
{
    if (t.text.empty()) return;
    const glm::vec3 c = glm::vec3(view * glm::vec4(t.position, 1.0f));
    const float worldHeight = t.characterSize * glm::length(glm::vec3(t.world[1]));
    if (!(worldHeight > 0.0f) || !std::isfinite(worldHeight)) return;
    const glm::vec4 top = proj * glm::vec4(c + glm::vec3(0, worldHeight * 0.5f, 0), 1.0f);
    const glm::vec4 bottom = proj * glm::vec4(c - glm::vec3(0, worldHeight * 0.5f, 0), 1.0f);
    const glm::vec4 mid = proj * glm::vec4(c, 1.0f);
    if (!(mid.w > 1e-4f) || mid.z < -mid.w || !Finite(top) || !Finite(bottom)) return;
    const float h = static_cast<float>(_height), w = static_cast<float>(_width);
    const float lineHeight = std::abs(top.y / top.w - bottom.y / bottom.w) * 0.5f * h;
    if (lineHeight < 2.0f || lineHeight > 4.0f * h) return;
    const TextTexture tex = _texts.Get(t.text, static_cast<int>(t.fontSize), false);
    if (!tex.texture || tex.height <= 0) return;
    const float scale = lineHeight / static_cast<float>(tex.height);
    const float bw = static_cast<float>(tex.width) * scale, bh = static_cast<float>(tex.height) * scale;
    const float px = (mid.x / mid.w * 0.5f + 0.5f) * w, py = (0.5f - mid.y / mid.w * 0.5f) * h;
    const int a = static_cast<int>(t.anchor);
    const float ox = bw * 0.5f * static_cast<float>(a % 3), oy = bh * 0.5f * static_cast<float>(a / 3);
    const SDL_FRect dst{px - ox, py - oy, bw, bh};
    const SDL_Color col = ToSdl(t.color);
    SDL_SetTextureColorMod(tex.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex.texture, col.a);
    SDL_RenderCopyF(_renderer, tex.texture, nullptr, &dst);
    ++_stats.texts3d;
    _stats.text3dBoxes.push_back(dst);
}

void SceneRenderer::DrawSprite(const std::vector<SpritePolygon>& shape, const SDL_FRect& box, SDL_Color col)
{
    _batch.clear();
    for (const SpritePolygon& poly : shape)
    {
        if (poly.points.size() < 3) continue;
        SDL_Color c = col;
        const float k = std::clamp(poly.tone, -1.0f, 1.0f);
        for (Uint8* channel : {&c.r, &c.g, &c.b})
        {
            const float v = static_cast<float>(*channel);
            *channel = static_cast<Uint8>(std::lround(k > 0.0f ? v + (255.0f - v) * k : v * (1.0f + k)));
        }
        glm::vec2 centre(0.0f);
        for (glm::vec2 p : poly.points)
            centre += p;
        centre /= static_cast<float>(poly.points.size());
        auto at = [&](glm::vec2 p) { return SDL_FPoint{box.x + p.x * box.w, box.y + p.y * box.h}; };
        for (std::size_t i = 0; i < poly.points.size(); ++i)
            for (glm::vec2 p : {centre, poly.points[i], poly.points[(i + 1) % poly.points.size()]})
                _batch.push_back({at(p), c, {0.0f, 0.0f}});
    }
    if (!_batch.empty())
        SDL_RenderGeometry(_renderer, nullptr, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
}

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
            return SDL_FRect{s.min.x * sx, (screenH - s.max.y) * sy, s.size().x * sx, s.size().y * sy};
        };
        if (auto* image = dynamic_cast<engine::Image*>(&g))
        {
            engine::Color c = image->color;
            if (const auto* button = go.GetComponent<engine::Button>())
            {
                const engine::Color tint = button->CurrentColor();
                c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            }
            const SDL_Color col = ToSdl(c, alpha * FadeCover(go));
            if (col.a == 0) continue;
            ++_stats.uiImages;
            if (const auto* shape = SpriteShape(image->sprite); shape && image->fillAmount >= 1.0f)
            {
                DrawSprite(*shape, toTarget(r), col);
                continue;
            }
            if (image->fillMethod == engine::FillMethod::Radial360 && image->fillAmount < 1.0f)
            {
                const float amount =
                    std::isfinite(image->fillAmount) ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 0.0f;
                if (amount <= 0.0f) continue;
                const SDL_FRect box = toTarget(r);
                const glm::vec2 center(box.x + box.w * 0.5f, box.y + box.h * 0.5f),
                    half(box.w * 0.5f, box.h * 0.5f);
                // Origins 0..3 are bottom, right, top, left; SDL's y runs down, so angles turn the other way.
                static const float kStart[] = {glm::half_pi<float>(), 0.0f, -glm::half_pi<float>(),
                                               glm::pi<float>()};
                const float start = kStart[std::clamp(image->fillOrigin, 0, 3)];
                const float sweep = glm::two_pi<float>() * amount * (image->fillClockwise ? -1.0f : 1.0f);
                const int steps = std::max(4, static_cast<int>(64 * amount));
                _batch.clear();
                for (int i = 0; i < steps; ++i)
                {
                    const glm::vec2 p0 =
                        OnRectEdge(center, half, start + sweep * static_cast<float>(i) / steps);
                    const glm::vec2 p1 =
                        OnRectEdge(center, half, start + sweep * static_cast<float>(i + 1) / steps);
                    for (glm::vec2 p : {center, p0, p1})
                        _batch.push_back({{p.x, p.y}, col, {0.0f, 0.0f}});
                }
                SDL_RenderGeometry(_renderer, nullptr, _batch.data(), static_cast<int>(_batch.size()),
                                   nullptr, 0);
                continue;
            }
            const SDL_FRect box = toTarget(image->FilledRect(r));
            SDL_SetRenderDrawColor(_renderer, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(_renderer, &box);
        }
        else if (auto* text = dynamic_cast<engine::Text*>(&g))
        {
            if (text->text.empty()) continue;
            const float uiScale =
                rect ? rect->ParentScale().y * go.transform()->localScale().y : screenW / 1080.0f;
            const int px = static_cast<int>(std::lround(text->fontSize * uiScale * sy));
            if (px < 2) continue;
            const SDL_FRect box = toTarget(r);
            const int a = static_cast<int>(text->alignment);
            const TextTexture tex = _texts.Get(text->text, px, text->bold,
                                               rect ? static_cast<int>(std::max(1.0f, box.w)) : 0, a % 3);
            if (!tex.texture) continue;
            const SDL_FRect dst =
                Align(box, static_cast<float>(tex.width), static_cast<float>(tex.height), a % 3, a / 3);
            const SDL_Color col = ToSdl(text->color, alpha);
            SDL_SetTextureColorMod(tex.texture, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex.texture, col.a);
            SDL_RenderCopyF(_renderer, tex.texture, nullptr, &dst);
            ++_stats.uiTexts;
        }
    }
}
} // namespace sdlfront
