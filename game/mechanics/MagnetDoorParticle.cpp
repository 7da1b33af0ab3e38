/*
 * Registers the component and its object reference, which is all the code it has.
 */
#include "game/mechanics/MagnetDoorParticle.h"
#include "engine/Registry.h"

namespace game
{
void MagnetDoorParticle::Register(engine::TypeRegistry& r)
{
    r.Component<MagnetDoorParticle>("MagnetDoorParticle").Field("particle", &MagnetDoorParticle::particle);
}
} // namespace game
