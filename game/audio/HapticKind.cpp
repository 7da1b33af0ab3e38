// The kinds content may name are the device presets' names and numbers, plus None: one table.
#include "game/audio/HapticKind.h"
#include "engine/Registry.h"
#include <typeindex>

namespace game
{
// A kind's number is its preset's, which is what PresetOf relies on.
static_assert(static_cast<int32_t>(HapticKind::SoftImpact) ==
              static_cast<int32_t>(engine::HapticPreset::SoftImpact));

void RegisterHapticKind(engine::TypeRegistry& r)
{
    std::vector<std::pair<std::string, int>> values;
    if (const engine::EnumInfo* presets = r.FindEnum(std::type_index(typeid(engine::HapticPreset))))
        values = presets->values;
    values.emplace_back("None", static_cast<int>(HapticKind::None));
    r.Enum<HapticKind>("HapticKind", std::move(values));
}
} // namespace game
