/*
 * Moves the view from one virtual camera to another by toggling the objects that carry them, and
 * describes the level manager's type and fields to the engine's type registry. The two jobs share
 * no state beyond the fields that Register binds.
 */
#include "game/level/LevelManagerSimple.h"
#include "engine/Registry.h"

namespace game
{
// Either reference may be empty, and that half of the switch is then skipped. Because `from` goes
// off before `to` comes on, passing the same camera twice leaves it active.
void LevelManagerSimple::SwitchCamera(const engine::Ref<engine::VirtualCamera>& from,
                                      const engine::Ref<engine::VirtualCamera>& to)
{
    // Set before the cameras are toggled, so the brain already holds this blend when the active
    // camera changes. It stays the brain's default afterwards, as nothing here restores the old
    // one.
    if (myBrain) myBrain->defaultBlend = someCustomBlend;
    SetCameraActive(from, false);
    SetCameraActive(to, true);
}

void SetCameraActive(const engine::Ref<engine::VirtualCamera>& cam, bool active)
{
    // Acts on the whole object, so anything else on it is switched along with the camera.
    if (cam) cam->gameObject()->SetActive(active);
}

void LevelManagerSimple::Register(engine::TypeRegistry& r)
{
    // The name-to-number pairs are written out by hand, so a change to Atmosphere must be repeated
    // here; "Winter", for instance, is bound to 3.
    r.Enum<Atmosphere>("Atmosphere", {{"Day", 0}, {"Cloudy", 1}, {"Night", 2}, {"Winter", 3}});
    r.Component<LevelManagerSimple>("LevelManagerSimple")
        .Field("hasPlayer", &LevelManagerSimple::hasPlayer)
        .Field("atmosphere", &LevelManagerSimple::atmosphere)
        .Field("stageIndex", &LevelManagerSimple::stageIndex)
        .Field("levelStages", &LevelManagerSimple::levelStages)
        .Field("fogOffset", &LevelManagerSimple::fogOffset)
        .Field("countDownTimer", &LevelManagerSimple::countDownTimer)
        .Field("finalCameraPositionHolder", &LevelManagerSimple::finalCameraPositionHolder)
        .Field("normalCameraPositionKeeper", &LevelManagerSimple::normalCameraPositionKeeper)
        .Field("cameraStartPositionKeeper", &LevelManagerSimple::cameraStartPositionKeeper)
        .Field("objectSpawnPositionZ", &LevelManagerSimple::objectSpawnPositionZ)
        .Field("material", &LevelManagerSimple::material)
        .Field("someCustomBlend", &LevelManagerSimple::someCustomBlend)
        .Field("gameCam", &LevelManagerSimple::gameCam)
        .Field("gameCam2X", &LevelManagerSimple::gameCam2X)
        .Field("onSuccessCam", &LevelManagerSimple::onSuccessCam)
        .Field("onFailCam", &LevelManagerSimple::onFailCam)
        .Field("x1x2Cam", &LevelManagerSimple::x1x2Cam)
        .Field("myBrain", &LevelManagerSimple::myBrain)
        .Field("hands", &LevelManagerSimple::hands)
        .Field("followCamObject", &LevelManagerSimple::followCamObject)
        .Field("followTextObject", &LevelManagerSimple::followTextObject)
        .Field("levels", &LevelManagerSimple::levels)
        .Field("levelSplines", &LevelManagerSimple::levelSplines)
        .Field("levelConfetties", &LevelManagerSimple::levelConfetties)
        .Field("finishObjects", &LevelManagerSimple::finishObjects)
        .Field("finishObjectsArc", &LevelManagerSimple::finishObjectsArc)
        .Field("dontIncreaseLevelId", &LevelManagerSimple::dontIncreaseLevelId);
}
} // namespace game
