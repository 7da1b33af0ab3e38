// Inverse kinematics solved in LateUpdate on top of the pose: aiming a chain, looking at a target and
// reaching limbs toward effector targets, each blended by weights the game changes at run time.
#pragma once
#include "engine/ik/AimIK.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/LookAtIK.h"
