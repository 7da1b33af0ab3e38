// Registration of the platform enums content may name (haptic presets, notification settings).
#include "engine/Registry.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Notifications.h"

namespace engine
{
void RegisterPlatformTypes(TypeRegistry& r)
{
    r.Enum<HapticPreset>("HapticPreset", {{"Selection", 0},
                                          {"Success", 1},
                                          {"Warning", 2},
                                          {"Failure", 3},
                                          {"LightImpact", 4},
                                          {"MediumImpact", 5},
                                          {"HeavyImpact", 6},
                                          {"RigidImpact", 7},
                                          {"SoftImpact", 8}});
    r.Enum<NotificationImportance>("NotificationImportance",
                                   {{"None", 0}, {"Min", 1}, {"Low", 2}, {"Default", 3}, {"High", 4}});
    r.Enum<RepeatInterval>("RepeatInterval", {{"None", 0}, {"Daily", 1}});
}
} // namespace engine
