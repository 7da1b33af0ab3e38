/*
 * Binds the three stage settings to field names in the registry; the header only forward-declares
 * EventingScript, so its full type is included here.
 */
#include "game/level/StageSetupSimple.h"
#include "engine/Registry.h"
#include "game/level/EventingScript.h"

namespace game
{
void StageSetupSimple::Register(engine::TypeRegistry& r)
{
    r.Component<StageSetupSimple>("StageSetupSimple")
        .Field("musicType", &StageSetupSimple::musicType)
        .Field("stageObjects", &StageSetupSimple::stageObjects)
        .Field("eventing", &StageSetupSimple::eventing);
}
} // namespace game
