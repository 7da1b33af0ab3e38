// Render components joining and leaving the render system, and the shape renderer's helpers.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh3D.h"
#include <array>

namespace engine
{
namespace
{
// Half extents of each unit shape, indexed by ShapeType.
constexpr std::array<glm::vec3, 9> kHalfExtents{
    glm::vec3(0.5f),           glm::vec3(0.5f),           glm::vec3(0.5f, 1.0f, 0.5f), glm::vec3(0.5f, 1.0f, 0.5f),
    glm::vec3(5.0f, 0.0f, 5.0f), glm::vec3(0.5f),         glm::vec3(0.5f, 1.0f, 0.5f), glm::vec3(0.5f, 0.15f, 0.5f), glm::vec3(0.5f)};

// The member pointer picks the list, so Join(this, &RenderSystem::lights) adds to lights(). It
// also fixes T, so a component cannot be put in a list of another type.
template <class T> void Join(T* c, ComponentList<T>& (RenderSystem::*list)())
{
    (c->world().template GetSystem<RenderSystem>().*list)().Add(c);
}
template <class T> void Leave(T* c, ComponentList<T>& (RenderSystem::*list)())
{
    // Uses FindSystem and a null check, so leaving does nothing when the world has no render
    // system.
    if (auto* system = c->world().template FindSystem<RenderSystem>()) (system->*list)().Remove(c);
}
} // namespace

void Light::OnEnable()
{
    Join(this, &RenderSystem::lights);
}
void Light::OnDisable()
{
    Leave(this, &RenderSystem::lights);
}
void TextMesh3D::OnEnable()
{
    Join(this, &RenderSystem::texts);
}
void TextMesh3D::OnDisable()
{
    Leave(this, &RenderSystem::texts);
}
void ShapeRenderer::OnEnable()
{
    Join(this, &RenderSystem::shapes);
}
void ShapeRenderer::OnDisable()
{
    Leave(this, &RenderSystem::shapes);
}

Material& ShapeRenderer::InstanceMaterial()
{
    // The first call replaces a shared material with a clone, so changes reach this renderer
    // alone. Later calls return the same clone until another material is assigned, which no longer
    // matches _instanced and is cloned in turn.
    if (!material || material.get() != _instanced)
    {
        material = material ? material->Clone() : std::make_shared<Material>();
        _instanced = material.get();
    }
    return *material;
}

Color ShapeRenderer::drawColor() const
{
    if (overrideColor || !material) return color;
    return material->color;
}

float ShapeRenderer::boundsRadius() const
{
    const auto index = static_cast<std::size_t>(shape);
    // A shape value outside the table falls back to a unit cube's half extents instead of reading
    // past the end.
    const glm::vec3 half = index < kHalfExtents.size() ? kHalfExtents[index] : glm::vec3(0.5f);
    // This is the half diagonal of the scaled box, so it holds for any rotation. Half extents of
    // (0.5, 1, 0.5) at size and scale 1 give about 1.22.
    return glm::length(half * glm::abs(size) * glm::abs(transform()->lossyScale()));
}
} // namespace engine
