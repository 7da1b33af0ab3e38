// The connection state and the ground-plane distance.
#include "game/ui/Utilitiess.h"
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace game
{
bool Utilitiess::InternetStatus()
{
    return true;
}

float Utilitiess::Distance(glm::vec3 from, glm::vec3 to)
{
    return glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
}
} // namespace game
