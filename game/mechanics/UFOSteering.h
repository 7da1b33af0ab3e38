// Rules the two saucer formations share: the bounded step of one saucer and the first-input hints.
#pragma once
#include <glm/glm.hpp>

namespace game
{
class GameManager;

/// Where a saucer at `p` goes with the step `m`: the full step while it stays within x (-9, 9) and
/// y (-5, 5); without the height change when only that leaves the box; straight on (z + 1) when the
/// sideways step would.
glm::vec3 NextFormationPosition(glm::vec3 p, glm::vec3 m);

/// The first steering input of the section: the run counts as played and the pointer hints leave.
void HidePointerHints(GameManager& gm);
} // namespace game
