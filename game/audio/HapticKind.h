// Haptic feedback kinds, addressed by number from content and code, and the device preset each plays.
#pragma once
#include "engine/platform/Haptics.h"
#include <cstdint>
#include <optional>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class HapticKind : int32_t
{
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

/// The device preset of a kind; none for `None` and for numbers outside the table.
constexpr std::optional<engine::HapticPreset> PresetOf(HapticKind kind)
{
    using P = engine::HapticPreset;
    constexpr P kPresets[] = {P::Selection,    P::Success,     P::Warning,     P::Failure,   P::LightImpact,
                              P::MediumImpact, P::HeavyImpact, P::RigidImpact, P::SoftImpact};
    const auto i = static_cast<int32_t>(kind);
    if (i < 0 || i >= static_cast<int32_t>(std::size(kPresets))) return std::nullopt;
    return kPresets[i];
}

/// Registers "HapticKind" for content: the names and numbers of the device presets, and "None".
/// The engine's presets must be registered first.
void RegisterHapticKind(engine::TypeRegistry& r);
} // namespace game
