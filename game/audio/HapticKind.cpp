// The kinds content may name are the device presets' names and numbers, plus None: one table.
#include "game/audio/HapticKind.h"
#include "engine/Registry.h"
#include <typeindex>

namespace game
{
namespace
{
// Content names a kind by its preset's name and gets the preset's number, so every kind but None must
// carry its preset's number.
constexpr bool KindsNumberedAsPresets()
{
    for (int32_t i = 0; i < static_cast<int32_t>(HapticKind::None); ++i)
        if (static_cast<int32_t>(*PresetOf(static_cast<HapticKind>(i))) != i) return false;
    return true;
}
static_assert(KindsNumberedAsPresets());
} // namespace

void RegisterHapticKind(engine::TypeRegistry& r)
{
    std::vector<std::pair<std::string, int>> values;
    if (const engine::EnumInfo* presets = r.FindEnum(std::type_index(typeid(engine::HapticPreset))))
        values = presets->values;
    values.emplace_back("None", static_cast<int>(HapticKind::None));
    r.Enum<HapticKind>("HapticKind", std::move(values));
}
} // namespace game
