// The animation types, one line per type; each registers itself beside its source.
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/LocomotionSpeed.h"
#include "engine/PlayableDirector.h"
#include "engine/Registry.h"

namespace engine
{
void RegisterAnimationTypes(TypeRegistry& r)
{
    AnimationClip::Register(r);
    Animator::Register(r);
    LocomotionSpeed::Register(r);
    PlayableDirector::Register(r);
}
} // namespace engine
