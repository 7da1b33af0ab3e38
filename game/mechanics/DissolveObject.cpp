/*
 * Writes a sine-driven cut-off height and the noise strength to the object's own material each
 * frame.
 */
#include "game/mechanics/DissolveObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/render/ShapeRenderer.h"
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace game
{
void DissolveObject::Register(engine::TypeRegistry& r)
{
    r.Component<DissolveObject>("DissolveObject")
        .Field("noiseStrength", &DissolveObject::noiseStrength)
        .Field("objectHeight", &DissolveObject::objectHeight);
}

// Without a ShapeRenderer the material is not set here, and Update skips its work while it is
// null.
void DissolveObject::Awake()
{
    auto* renderer = GetComponent<engine::ShapeRenderer>();
    if (!renderer) return;
    // The pointer made from this reference has no owner: it tests as set but does not keep the
    // material alive, so it must not be used after the renderer is gone.
    engine::Material& own = renderer->InstanceMaterial();
    // The renderer holds its instance; this shares it without owning it twice.
    material = std::shared_ptr<engine::Material>(std::shared_ptr<engine::Material>{}, &own);
    world().log.Log("DissolveObject material: " + own.name);
}

void DissolveObject::Update()
{
    if (!material) return;
    const float t = static_cast<float>(world().time.time);
    // The sine has a period of 8 s: at 2 s the cut-off is half of objectHeight above the object's
    // position, at 4 s back at it, at 6 s half below.
    const float h =
        transform()->position().y + std::sin(t * glm::pi<float>() * 0.25f) * (objectHeight * 0.5f);
    material->SetFloat("_CutoffHeight", h);
    material->SetFloat("_NoiseStrength", noiseStrength);
}
} // namespace game
