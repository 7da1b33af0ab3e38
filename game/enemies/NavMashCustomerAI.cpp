/*
 * Registers the customer component with its list of targets and gives it no behaviour.
 */
#include "game/enemies/NavMashCustomerAI.h"
#include "engine/Registry.h"

namespace game
{
void NavMashCustomerAI::Register(engine::TypeRegistry& r)
{
    r.Component<NavMashCustomerAI>("NavMashCustomerAI")
        .Field("customerTarget", &NavMashCustomerAI::customerTarget);
}
} // namespace game
