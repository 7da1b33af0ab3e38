// The tween enums, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine
{
void RegisterTweenTypes(TypeRegistry& r)
{
    RegisterEase(r);
    RegisterLoopType(r);
}
} // namespace engine
