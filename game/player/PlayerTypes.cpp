// Registration of the player components.
#include "engine/Registry.h"
#include "game/player/SwipeController.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void RegisterPlayerTypes(engine::TypeRegistry& r)
{
    r.Component<ZefaPlayerController>("ZefaPlayerController")
        .Field("_physicsBody", &ZefaPlayerController::_physicsBody)
        .Field("ragdollMaster", &ZefaPlayerController::ragdollMaster)
        .Field("ragdollBehaviour", &ZefaPlayerController::ragdollBehaviour)
        .Field("fullBodyIK", &ZefaPlayerController::fullBodyIK)
        .Field("x1X2Spear", &ZefaPlayerController::x1X2Spear)
        .Field("dollarChildObjects", &ZefaPlayerController::dollarChildObjects)
        .Field("dollarRollEngine", &ZefaPlayerController::dollarRollEngine)
        .Field("dollarCountText", &ZefaPlayerController::dollarCountText)
        .Field("pathFollower", &ZefaPlayerController::pathFollower)
        .Op("GotoRunning", &ZefaPlayerController::GotoRunning)
        .Op("GotoIdle", &ZefaPlayerController::GotoIdle)
        .Op("Dance", &ZefaPlayerController::Dance)
        .Op("Run", &ZefaPlayerController::Run)
        .Op("Stop", &ZefaPlayerController::Stop)
        .Op("HandClose", &ZefaPlayerController::HandClose)
        .Op("HandOpen", &ZefaPlayerController::HandOpen)
        .Op("SignClose", &ZefaPlayerController::SignClose)
        .Op("SignOpen", &ZefaPlayerController::SignOpen)
        .Op("ResetValues", &ZefaPlayerController::ResetValues)
        .Op("StartSpeech", &ZefaPlayerController::StartSpeech)
        .Op("ZombieEating", &ZefaPlayerController::ZombieEating)
        .Op("PlayerJump", &ZefaPlayerController::PlayerJump)
        .Op("CutSceneEnter", &ZefaPlayerController::CutSceneEnter)
        .Op("CutSceneExit", &ZefaPlayerController::CutSceneExit)
        .Op("OpenFailCam", &ZefaPlayerController::OpenFailCam)
        .Op("OpenX1X2Cam", &ZefaPlayerController::OpenX1X2Cam)
        .Op("OpenSuccessCam", &ZefaPlayerController::OpenSuccessCam)
        .Op("ActivateBodyPart", &ZefaPlayerController::ActivateBodyPart)
        .Op("ActivateOneChild", &ZefaPlayerController::ActivateOneChild)
        .Op("UpdateQueue", &ZefaPlayerController::UpdateQueue)
        .Op("DeactivateBodyPart", &ZefaPlayerController::DeactivateBodyPart)
        .Op("DeactivateOneChild", &ZefaPlayerController::DeactivateOneChild)
        .Op("DetachBodyPart", &ZefaPlayerController::DetachBodyPart)
        .Op("FollowDollarEngine", &ZefaPlayerController::FollowDollarEngine)
        .Op("CheckFinished", &ZefaPlayerController::CheckFinished)
        .Op("PlayerSmash", &ZefaPlayerController::PlayerSmash)
        .Op("PlayerFall", &ZefaPlayerController::PlayerFall)
        .Op("PlayerDeath", &ZefaPlayerController::PlayerDeath)
        .Op("WaterTouched", &ZefaPlayerController::WaterTouched)
        .Op("OnUnpinned", &ZefaPlayerController::OnUnpinned)
        .Op("PlayerFallFinal", &ZefaPlayerController::PlayerFallFinal)
        .Op("PlayerEndedSuccess", &ZefaPlayerController::PlayerEndedSuccess)
        .Op("GetWell", &ZefaPlayerController::StartGetWell);
    r.Component<SwipeController>("SwipeController").Field("isMovingWithWayPoint", &SwipeController::isMovingWithWayPoint);
}
} // namespace game
