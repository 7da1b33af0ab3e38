// The formation's bounds and the first-input hints.
#include "game/mechanics/UFOSteering.h"
#include "game/level/GameManager.h"
#include <cmath>

namespace game
{
namespace
{
constexpr float kHalfWidth = 9.0f;
constexpr float kHalfHeight = 5.0f;
} // namespace

glm::vec3 NextFormationPosition(glm::vec3 p, glm::vec3 m)
{
    const glm::vec3 next = p + m;
    // Tested first, and it drops the height change too: from (8.5, 0, 10) a step of (0.6, 0.2, 1)
    // would reach x 9.1, so the result is (8.5, 0, 11).
    if (std::abs(next.x) >= kHalfWidth) return glm::vec3(p.x, p.y, p.z + 1.0f);
    if (std::abs(next.y) >= kHalfHeight) return glm::vec3(next.x, p.y, p.z + 1.0f);
    return next;
}

void HidePointerHints(GameManager& gm)
{
    // Set even without a HUD, since callers test this flag to avoid repeating the call.
    gm._playerInput = true;
    if (IHud* hud = gm._gameUIManager.Get())
        for (engine::GameObject* o : {hud->HandPointerMovementDrag(), hud->HandPointerMovementSwipe()})
            if (o && o->activeSelf()) o->SetActive(false);
}
} // namespace game
