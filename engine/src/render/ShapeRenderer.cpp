// ShapeRenderer: joins the render system while enabled, its instanced material and its bounds.
#include "engine/render/ShapeRenderer.h"
#include "RenderMembership.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/render/Material.h"
#include <array>

namespace engine
{
namespace
{
// Half extents of each unit shape, indexed by ShapeType.
constexpr std::array<glm::vec3, 5> kHalfExtents{glm::vec3(0.5f), glm::vec3(0.5f), glm::vec3(0.5f, 1.0f, 0.5f),
                                                glm::vec3(0.5f, 1.0f, 0.5f), glm::vec3(5.0f, 0.0f, 5.0f)};
} // namespace

void ShapeRenderer::OnEnable()
{
    render::Join(this, &RenderSystem::shapes);
}
void ShapeRenderer::OnDisable()
{
    // Must name the same list as OnEnable, or the renderer would stay listed after it is disabled.
    render::Leave(this, &RenderSystem::shapes);
}

Material& ShapeRenderer::InstanceMaterial()
{
    // _instanced is only compared, never followed, so it does not keep the clone alive. It tells a
    // material made here from one assigned from outside.
    if (!material || material.get() != _instanced)
    {
        // With no material set, a default one is created, so the returned reference is valid in
        // either case.
        material = material ? material->Clone() : std::make_shared<Material>();
        _instanced = material.get();
    }
    return *material;
}

Color ShapeRenderer::drawColor() const
{
    // The component's own color wins when overrideColor is set and also serves when there is no
    // material to ask.
    if (overrideColor || !material) return color;
    return material->color;
}

float ShapeRenderer::boundsRadius() const
{
    const auto index = static_cast<std::size_t>(shape);
    // The last entry's half extents of 5 make a plane 10 units wide at size 1, with no height.
    const glm::vec3 half = index < kHalfExtents.size() ? kHalfExtents[index] : glm::vec3(0.5f);
    // For that plane at scale 1 the radius is about 7.07, the distance from centre to corner.
    return glm::length(half * glm::abs(size) * glm::abs(transform()->lossyScale()));
}

void ShapeRenderer::Register(TypeRegistry& r)
{
    // These numbers must match the order of kHalfExtents, which is indexed by the same values.
    r.Enum<ShapeType>("ShapeType",
                      {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}});
    r.Component<ShapeRenderer>("ShapeRenderer")
        .Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("material", &ShapeRenderer::material)
        .Field("color", &ShapeRenderer::color)
        .Field("overrideColor", &ShapeRenderer::overrideColor)
        .Field("castShadows", &ShapeRenderer::castShadows);
}
} // namespace engine
