// Building the render list: visibility by activation, layer mask and view volume, then far-to-near order.
#include "engine/render/RenderList.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine
{
namespace
{
// Flattens the render system's components into draw records for one camera. BuildRenderList resets
// the output, copies the camera's matrices and background, walks the shape, particle, text and
// light lists, then sorts all but the lights by depth. Shapes, particles and texts must pass
// OnLayer and a sphere test; lights skip both, as one outside the view can still light what is
// inside. Records hold raw pointers to materials and outlines, so they must not be used after
// those are gone. OnLayer refuses layers outside 0 to 31, which would be invalid shifts of the
// 32-bit mask.
bool OnLayer(const Camera& camera, const Component& c)
{
    const int layer = c.gameObject()->layer;
    if (layer < 0 || layer > 31) return false;
    return (static_cast<uint32_t>(camera.cullingMask) >> layer) & 1u;
}

/// How far along the sunlight a shape out of view is followed for a shadow falling into view.
constexpr float kShadowReach = 30.0f;

/// Whether a shape's shadow, cast down along `sun` onto ground about y = 0, may fall in view.
bool ShadowInView(const ViewVolume& view, glm::vec3 center, float radius, glm::vec3 sun)
{
    if (!(sun.y < -0.05f)) return false; // a sun on the horizon lays shadows beyond any view
    const float reach = std::clamp((center.y + radius) / -sun.y, radius, kShadowReach);
    return view.IsSphereVisible(center + sun * (reach * 0.5f), radius) ||
           view.IsSphereVisible(center + sun * reach, radius);
}

template <class T> void SortFarToNear(std::vector<T>& items)
{
    // A stable sort keeps items of equal depth in their collected order, so they do not swap
    // places from one frame to the next.
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.depth > b.depth; });
}
} // namespace

void BuildRenderList(World& world, const Camera& camera, RenderList& out)
{
    out.shapes.clear();
    out.particles.clear();
    out.texts.clear();
    out.lights.clear();
    out.sunLight = -1;
    out.view = camera.viewMatrix();
    out.projection = camera.projectionMatrix();
    out.backgroundColor = camera.backgroundColor;
    auto* system = world.FindSystem<RenderSystem>();
    if (!system) return;
    const ViewVolume view = camera.viewVolume();
    system->lights().ForEach(
        [&](Light& l)
        {
            if (l.IsDestroying()) return;
            const Transform* t = l.transform();
            out.lights.push_back(
                {l.type, t->position(), t->forward(), l.color, l.intensity, l.range, l.spotAngle});
        });
    // The sun: the first directional light that points somewhere.
    for (std::size_t i = 0; i < out.lights.size() && out.sunLight < 0; ++i)
        if (out.lights[i].type == LightType::Directional && glm::length(out.lights[i].direction) > 1e-6f)
            out.sunLight = static_cast<int>(i);
    const glm::vec3 sun = out.sunDirection();

    system->shapes().ForEach(
        [&](ShapeRenderer& r)
        {
            if (r.IsDestroying() || !OnLayer(camera, r)) return;
            const Transform* t = r.transform();
            const glm::vec3 center = t->position();
            const bool visible = view.IsSphereVisible(center, r.boundsRadius());
            // A tree just off screen still shades the road: without it, shadows pop at the edges.
            if (!visible && !(r.castShadows && ShadowInView(view, center, r.boundsRadius(), sun))) return;
            RenderShape s;
            s.shadowOnly = !visible;
            s.world = glm::scale(t->localToWorldMatrix(), r.size);
            s.shape = r.shape;
            s.color = r.drawColor();
            s.material = r.material.get();
            s.castShadows = r.castShadows;
            if (r.shape == ShapeType::Extrusion) s.outline = &r.outline;
            s.depth = view.DepthOf(center);
            out.shapes.push_back(s);
        });

    system->particles().ForEach(
        [&](ParticleEffect& e)
        {
            if (e.IsDestroying() || !OnLayer(camera, e)) return;
            for (const Particle& p : e.particles())
            {
                if (!view.IsSphereVisible(p.position, p.size * 0.5f)) continue;
                out.particles.push_back({p.position, p.size, p.color, view.DepthOf(p.position)});
            }
        });

    system->texts().ForEach(
        [&](TextMesh3D& m)
        {
            if (m.IsDestroying() || m.text.empty() || !OnLayer(camera, m)) return;
            const Transform* t = m.transform();
            const glm::vec3 position = t->position();
            // A generous bound: the text's extent is only known to the front end's font.
            const float radius =
                m.characterSize * glm::length(t->lossyScale()) * static_cast<float>(m.text.size());
            if (!view.IsSphereVisible(position, radius)) return;
            RenderText text;
            text.world = t->localToWorldMatrix();
            text.position = position;
            text.text = m.text;
            text.color = m.color;
            text.fontSize = m.fontSize;
            text.characterSize = m.characterSize;
            text.anchor = m.anchor;
            text.material = m.material.get();
            text.depth = view.DepthOf(position);
            out.texts.push_back(std::move(text));
        });

    SortFarToNear(out.shapes);
    SortFarToNear(out.particles);
    SortFarToNear(out.texts);
}

RenderList BuildRenderList(World& world, const Camera& camera)
{
    // Builds into a fresh list, so it allocates on each call; the overload above can reuse one.
    RenderList list;
    BuildRenderList(world, camera, list);
    return list;
}
} // namespace engine
