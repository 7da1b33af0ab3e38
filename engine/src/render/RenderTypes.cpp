// The render types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/render/CharacterSkin.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh3D.h"

namespace engine
{
void RegisterRenderTypes(TypeRegistry& r)
{
    Material::Register(r);
    Light::Register(r);
    ShapeRenderer::Register(r);
    CharacterSkin::Register(r);
    ParticleEffect::Register(r);
    TextMesh3D::Register(r);
}
} // namespace engine
