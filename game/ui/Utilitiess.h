// Small stateless helpers of the user interface: the connection state and a distance on the ground.
#pragma once
#include <glm/vec3.hpp>

namespace game
{
struct Utilitiess
{
    /// Whether the device is online. The game has no online feature that could fail, so it reports online.
    static bool InternetStatus();
    /// The distance between the two points seen from above: only X and Z count.
    static float Distance(glm::vec3 from, glm::vec3 to);
};
} // namespace game
