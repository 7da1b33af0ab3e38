/*
 * Registers the colour enum with its names and numbers, then the component whose field uses it.
 */
#include "game/mechanics/JewelType.h"
#include "engine/Registry.h"

namespace game
{
void JewelType::Register(engine::TypeRegistry& r)
{
    r.Enum<JewelleryColor>("JewelleryColor", {{"Red", 0}, {"Blue", 1}, {"Green", 2}});
    r.Component<JewelType>("JewelType").Field("color", &JewelType::color);
}
} // namespace game
