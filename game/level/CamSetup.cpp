/*
 * Lists the camera settings for the type registry, each under its member's name. They are
 * registered as a record and not as a component, because the camera zone, the cut scene script and
 * similar holders embed them by value as a field.
 */
#include "game/level/CamSetup.h"
#include "engine/Registry.h"

namespace game
{
void CamSetup::Register(engine::TypeRegistry& r)
{
    // A new member needs its own Field line here; without one the registry does not know it, and
    // it keeps its default from the header unless code sets it. A renamed member needs its quoted
    // name checked against data that uses the old one.
    r.Record<CamSetup>("CamSetup")
        .Field("camDamp", &CamSetup::camDamp)
        .Field("camHeight", &CamSetup::camHeight)
        .Field("camDistance", &CamSetup::camDistance)
        .Field("camXOffset", &CamSetup::camXOffset)
        .Field("camOrbitRotation", &CamSetup::camOrbitRotation)
        .Field("dontMoveX", &CamSetup::dontMoveX)
        .Field("camRotationX", &CamSetup::camRotationX)
        .Field("camRotationY", &CamSetup::camRotationY)
        .Field("changeNormalCamFOV", &CamSetup::changeNormalCamFOV)
        .Field("normalCamFOV", &CamSetup::normalCamFOV)
        .Field("stillCam", &CamSetup::stillCam)
        .Field("stillCamFOV", &CamSetup::stillCamFOV)
        .Field("followX", &CamSetup::followX)
        .Field("followY", &CamSetup::followY)
        .Field("followZ", &CamSetup::followZ)
        .Field("setDefaultOnExit", &CamSetup::setDefaultOnExit)
        .Field("overWriteDefaultCamDamp", &CamSetup::overWriteDefaultCamDamp)
        .Field("LeftBound", &CamSetup::LeftBound)
        .Field("RightBound", &CamSetup::RightBound)
        .Field("TopBound", &CamSetup::TopBound)
        .Field("BottomBound", &CamSetup::BottomBound)
        .Field("rainOffset", &CamSetup::rainOffset)
        .Field("rainRotation", &CamSetup::rainRotation);
}
} // namespace game
