// Registration of the render components, the material record and their enums.
#include "engine/Registry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh3D.h"

namespace engine
{
void RegisterRenderTypes(TypeRegistry& r)
{
    r.Enum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    r.Enum<ShapeType>("ShapeType", {{"Box", 0},
                                    {"Sphere", 1},
                                    {"Capsule", 2},
                                    {"Cylinder", 3},
                                    {"Plane", 4},
                                    {"RoundedBox", 5},
                                    {"Cone", 6},
                                    {"Torus", 7},
                       {"Extrusion", 8}});
    // The 3D text anchor is the UI's TextAlignment, registered with the UI types.
    r.Record<MaterialFloat>("MaterialFloat")
        .Field("name", &MaterialFloat::name)
        .Field("value", &MaterialFloat::value);
    r.Record<MaterialColor>("MaterialColor")
        .Field("name", &MaterialColor::name)
        .Field("value", &MaterialColor::value);
    r.Record<Material>("Material")
        .Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("floats", &Material::floats)
        .Field("colors", &Material::colors)
        .Field("keywords", &Material::keywords);
    r.Component<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    r.Component<ShapeRenderer>("ShapeRenderer")
        .Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("material", &ShapeRenderer::material)
        .Field("color", &ShapeRenderer::color)
        .Field("overrideColor", &ShapeRenderer::overrideColor)
        .Field("castShadows", &ShapeRenderer::castShadows)
        .Field("outline", &ShapeRenderer::outline);
    r.Component<ParticleEffect>("ParticleEffect")
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("burstCount", &ParticleEffect::burstCount)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("coneAngle", &ParticleEffect::coneAngle)
        .Field("gravityModifier", &ParticleEffect::gravityModifier)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
        .Op("Play", &ParticleEffect::Play)
        .Op("Stop", &ParticleEffect::Stop)
        .Op("Clear", &ParticleEffect::Clear);
    r.Component<TextMesh3D>("TextMesh3D")
        .Field("text", &TextMesh3D::text)
        .Field("color", &TextMesh3D::color)
        .Field("fontSize", &TextMesh3D::fontSize)
        .Field("characterSize", &TextMesh3D::characterSize)
        .Field("anchor", &TextMesh3D::anchor)
        .Field("material", &TextMesh3D::material);
}
} // namespace engine
