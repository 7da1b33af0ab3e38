// The animation types, one line per type; each registers itself beside its source.
#include "engine/Animator.h"
#include "engine/PlayableDirector.h"
#include "engine/Registry.h"

namespace engine
{
void RegisterAnimationTypes(TypeRegistry& r)
{
    Animator::Register(r);
    PlayableDirector::Register(r);
}
} // namespace engine
