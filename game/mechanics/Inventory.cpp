/*
 * Publishes the text reference and the count, then copies the count into the text at Start; later
 * changes to the count do not reach the text by themselves.
 */
#include "game/mechanics/Inventory.h"
#include "engine/Registry.h"
#include <string>

namespace game
{
void Inventory::Register(engine::TypeRegistry& r)
{
    r.Component<Inventory>("Inventory")
        .Field("hexPointText", &Inventory::hexPointText)
        .Field("hexPointCount", &Inventory::hexPointCount);
}

void Inventory::Start()
{
    if (hexPointText) hexPointText->text = std::to_string(hexPointCount);
}
} // namespace game
