// The platform enums content may name, one line per header; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Notifications.h"

namespace engine
{
void RegisterPlatformTypes(TypeRegistry& r)
{
    RegisterHapticPreset(r);
    RegisterNotificationEnums(r);
}
} // namespace engine
