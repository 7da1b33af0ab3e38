/*
 * Registers the zone component, exposing its camera settings as one nested field.
 */
#include "game/level/CamControlTrigger.h"
#include "engine/Registry.h"

namespace game
{
void CamControlTrigger::Register(engine::TypeRegistry& r)
{
    r.Component<CamControlTrigger>("CamControlTrigger").Field("camSetup", &CamControlTrigger::camSetup);
}
} // namespace game
