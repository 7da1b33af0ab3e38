// The humanoid ragdoll: which bones get bodies, their shapes, masses and joint limits, and the
// builder that makes them from a character's skeleton.
#pragma once
#include "engine/ragdoll/ActiveRagdoll.h"
#include <string>
#include <vector>

namespace engine
{
class GameObject;

namespace ragdoll
{
/// What BuildHumanoid made: the muscles in the humanoid order and each one's parent muscle.
struct BuiltRagdoll
{
    std::vector<Muscle> muscles;
    std::vector<int> parents;
    /// The first humanoid bone not found under the character, when building failed.
    std::string missingBone;
};

/// Number of muscles of the humanoid table.
int HumanoidMuscleCount();
/// Parent muscle of a humanoid muscle (-1 for the pelvis).
int HumanoidParent(int muscle);

/// The first humanoid bone missing under `character`, or "" when the skeleton is complete.
std::string MissingHumanoidBone(Transform& character);

/// Finds the humanoid bones under `character` and makes one body per muscle under `bodiesRoot`, on
/// `layer`, posed like its bone, with colliders sized from the bone-to-child distances, masses
/// shared out of `totalMass` and joints with limits to the parent body. Bodies start kinematic.
BuiltRagdoll BuildHumanoid(Transform& character, GameObject& bodiesRoot, int layer, float totalMass);
} // namespace ragdoll
} // namespace engine
