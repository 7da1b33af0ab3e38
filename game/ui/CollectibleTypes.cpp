/*
 * Registers both enumerations by name and number; these pairs must match the enumerators in the
 * header.
 */
#include "game/ui/CollectibleTypes.h"
#include "engine/Registry.h"

namespace game
{
void RegisterCollectibleTypes(engine::TypeRegistry& r)
{
    r.Enum<CollectType>("CollectType", {{"Automatic", 0}, {"WithPlayer", 1}, {"running", 2}});
    r.Enum<CollectibleType>("CollectibleType", {{"Dollar", 0}, {"Gem", 1}, {"Coin", 2}, {"Key", 3}});
}
} // namespace game
