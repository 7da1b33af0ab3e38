// What the two zipline components share: laying a pipe between two attachment points with the crane
// on it, and moving the crane down the line.
#pragma once
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include <glm/glm.hpp>

namespace game
{
/// The pipe model is 60 m long along its local z at scale 1, centred on its origin.
inline constexpr float kPipeModelLength = 60.0f;

/// The pipe's z scale for attachment points `d` metres apart: a metre longer than the gap.
float ZipScaleFactor(float d);
/// The crane's local start z on a line `d` metres long.
float ZipCraneStartZ(float d);

/// Places `pipe` between `upper` and `lower` (turned about x only, by the angle from `forward`),
/// hangs `crane` on it at the start with its own shape kept, and returns the pipe's z scale.
float LayZipline(engine::Transform& pipe, engine::Transform& crane, glm::vec3 upper, glm::vec3 lower,
                 glm::vec3 forward);

/// One frame of travel: the crane's local position towards `end` by `speed` metres of line per second.
void MoveCrane(engine::Transform& crane, glm::vec3 end, float speed, float scaleFactor, float deltaTime);

/// Shows `object` when `active`, skipping an absent one.
void SetShown(engine::GameObject* object, bool active);
} // namespace game
