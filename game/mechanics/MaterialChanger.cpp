#include "game/mechanics/MaterialChanger.h"
#include "engine/Registry.h"
#include "engine/render/ShapeRenderer.h"

namespace game
{
void MaterialChanger::Register(engine::TypeRegistry& r)
{
    r.Component<MaterialChanger>("MaterialChanger")
        .Field("materialId", &MaterialChanger::materialId)
        .Field("materials", &MaterialChanger::materials);
}

void MaterialChanger::Start()
{
    auto* renderer = GetComponent<engine::ShapeRenderer>();
    if (!renderer && transform()->childCount() > 1)
        renderer = transform()->GetChild(1)->gameObject()->GetComponent<engine::ShapeRenderer>();
    if (!renderer || materialId < 0 || static_cast<std::size_t>(materialId) >= materials.size()) return;
    renderer->material = materials[static_cast<std::size_t>(materialId)];
    // The picked material decides the colour, not a colour the renderer was given to stand in for one.
    renderer->overrideColor = false;
}
} // namespace game
