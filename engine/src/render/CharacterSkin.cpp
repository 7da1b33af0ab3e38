// Wearing a look: paint the shared body parts, show the look's own parts; taking it off hides them.
#include "engine/render/CharacterSkin.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"

namespace engine
{
void CharacterSkin::OnEnable()
{
    for (const SkinPaint& p : paint)
        if (ShapeRenderer* r = p.renderer.Get(); r && p.material) r->material = p.material;
    for (const auto& part : parts)
        if (GameObject* go = part.Get()) go->SetActive(true);
}

void CharacterSkin::OnDisable()
{
    for (const auto& part : parts)
        if (GameObject* go = part.Get()) go->SetActive(false);
}

void CharacterSkin::Register(TypeRegistry& r)
{
    r.Record<SkinPaint>("SkinPaint")
        .Field("renderer", &SkinPaint::renderer)
        .Field("material", &SkinPaint::material);
    r.Component<CharacterSkin>("CharacterSkin")
        .Field("paint", &CharacterSkin::paint)
        .Field("parts", &CharacterSkin::parts);
}
} // namespace engine
