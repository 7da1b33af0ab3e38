// Light: joins the render system while enabled; the render list reads it.
#include "engine/render/Light.h"
#include "RenderMembership.h"
#include "engine/Registry.h"

namespace engine
{
void Light::OnEnable()
{
    render::Join(this, &RenderSystem::lights);
}
void Light::OnDisable()
{
    render::Leave(this, &RenderSystem::lights);
}

void Light::Register(TypeRegistry& r)
{
    r.Enum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    r.Component<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}
} // namespace engine
