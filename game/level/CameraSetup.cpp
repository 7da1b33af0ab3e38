/*
 * Registers a component whose single field is a camera settings record.
 */
#include "game/level/CameraSetup.h"
#include "engine/Registry.h"

namespace game
{
void CameraSetup::Register(engine::TypeRegistry& r)
{
    r.Component<CameraSetup>("CameraSetup").Field("camSetup", &CameraSetup::camSetup);
}
} // namespace game
