// Registration of the level-flow components and records.
#include "engine/Registry.h"
#include "game/level/EventingScript.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/StageTriggers.h"

namespace game
{
namespace
{
void RegisterLevelRecords(engine::TypeRegistry& r)
{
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
    r.Enum<ZombieBehaviour>("ZombieBehaviour", {{"random", 0}, {"walking", 1}, {"running", 2}});
    r.Enum<ZombieMechanismBehaviour>("ZombieMechanismBehaviour", {{"Random", 0}, {"Follow", 1}, {"RunAway", 2}});
    r.Record<BossZombieLives>("BossZombieLives")
        .Field("forceSpawnOne", &BossZombieLives::forceSpawnOne)
        .Field("eventingScripts", &BossZombieLives::eventingScripts);
    r.Record<StaticZombie>("StaticZombie")
        .Field("zombieGO", &StaticZombie::zombieGO)
        .Field("zombieController", &StaticZombie::zombieController)
        .Field("position", &StaticZombie::position)
        .Field("boss", &StaticZombie::boss)
        .Field("lives", &StaticZombie::lives)
        .Field("zombieBehaviour", &StaticZombie::zombieBehaviour)
        .Field("zombieMechanismBehaviour", &StaticZombie::zombieMechanismBehaviour)
        .Field("dontStartMusic", &StaticZombie::dontStartMusic)
        .Field("deactiveOnStart", &StaticZombie::deactiveOnStart)
        .Field("targetSeeRange", &StaticZombie::targetSeeRange)
        .Field("health", &StaticZombie::health)
        .Field("eventingScripts", &StaticZombie::eventingScripts);
    r.Record<PlayAnimator>("PlayAnimator").Field("animator", &PlayAnimator::animator).Field("animTrigger", &PlayAnimator::animTrigger);
    r.Record<SetAnimatorSpeed>("SetAnimatorSpeed")
        .Field("animator", &SetAnimatorSpeed::animator)
        .Field("speed", &SetAnimatorSpeed::speed);
    r.Record<Eventing>("Eventing")
        .Field("activateObjects", &Eventing::activateObjects)
        .Field("deactivateObjects", &Eventing::deactivateObjects)
        .Field("playAnimators", &Eventing::playAnimators)
        .Field("setAnimatorSpeeds", &Eventing::setAnimatorSpeeds)
        .Field("endStage", &Eventing::endStage)
        .Field("stopPlayer", &Eventing::stopPlayer)
        .Field("fallPlayer", &Eventing::fallPlayer)
        .Field("jumpPlayer", &Eventing::jumpPlayer)
        .Field("shockPlayer", &Eventing::shockPlayer)
        .Field("crouchPlayer", &Eventing::crouchPlayer)
        .Field("standPlayer", &Eventing::standPlayer)
        .Field("dontShoot", &Eventing::dontShoot)
        .Field("canShoot", &Eventing::canShoot)
        .Field("enterFPSMode", &Eventing::enterFPSMode)
        .Field("exitFPSMode", &Eventing::exitFPSMode)
        .Field("slowMotionEffect", &Eventing::slowMotionEffect)
        .Field("endSlowMotionEffect", &Eventing::endSlowMotionEffect)
        .Field("thereInNoiseFalse", &Eventing::thereInNoiseFalse)
        .Field("startx1x2Game", &Eventing::startx1x2Game)
        .Field("releaseX1X2Arrow", &Eventing::releaseX1X2Arrow)
        .Field("goToPainting", &Eventing::goToPainting)
        .Field("makeFormation", &Eventing::makeFormation)
        .Field("startSliding", &Eventing::startSliding)
        .Field("startSlidingFinish", &Eventing::startSlidingFinish)
        .Field("endSliding", &Eventing::endSliding)
        .Field("playerGrabPosition", &Eventing::playerGrabPosition)
        .Field("sliderManager", &Eventing::sliderManager)
        .Field("endSlidingFinish", &Eventing::endSlidingFinish)
        .Field("sliderManagerFinish", &Eventing::sliderManagerFinish)
        .Field("changeFogOffset", &Eventing::changeFogOffset)
        .Field("fogOffset", &Eventing::fogOffset)
        .Field("fogFollowScript", &Eventing::fogFollowScript)
        .Field("startWalkingOnBridge", &Eventing::startWalkingOnBridge)
        .Field("stopWalkingOnBridge", &Eventing::stopWalkingOnBridge)
        .Field("changeSplineSpeed", &Eventing::changeSplineSpeed)
        .Field("splineSpeed", &Eventing::splineSpeed)
        .Field("changeSplineFollow", &Eventing::changeSplineFollow)
        .Field("followDistance", &Eventing::followDistance);
    r.Record<DifficultySetup>("DifficultySetup")
        .Field("enemyMaxMissChance", &DifficultySetup::enemyMaxMissChance)
        .Field("damageMultiplayer", &DifficultySetup::damageMultiplayer)
        .Field("enemyMinHealth", &DifficultySetup::enemyMinHealth)
        .Field("enemyMaxHealth", &DifficultySetup::enemyMaxHealth)
        .Field("enemyMaxArmourCount", &DifficultySetup::enemyMaxArmourCount)
        .Field("maximumEnemyInScene", &DifficultySetup::maximumEnemyInScene)
        .Field("zombieMinHealth", &DifficultySetup::zombieMinHealth)
        .Field("zombieMaxHealth", &DifficultySetup::zombieMaxHealth)
        .Field("maximumZombieInScene", &DifficultySetup::maximumZombieInScene);
}

void RegisterLevelComponents(engine::TypeRegistry& r)
{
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
    r.Component<StageSetupSimple>("StageSetupSimple")
        .Field("musicType", &StageSetupSimple::musicType)
        .Field("stageObjects", &StageSetupSimple::stageObjects)
        .Field("eventing", &StageSetupSimple::eventing);
    r.Component<CamControlTrigger>("CamControlTrigger").Field("camSetup", &CamControlTrigger::camSetup);
    r.Component<CameraSetup>("CameraSetup").Field("camSetup", &CameraSetup::camSetup);
    r.Component<StaticZombieSetup>("StaticZombieSetup").Field("staticZombie", &StaticZombieSetup::staticZombie);
    r.Component<EventingScript>("EventingScript").Field("eventing", &EventingScript::eventing).Op("ExecuteEvents", &EventingScript::ExecuteEvents);
    r.Enum<LevelEndOfferType>("LevelEndOfferType", {{"Coin", 0}, {"Gem", 1}});
    r.Component<GameManager>("GameManager")
        .Field("_targetKilledCoinCount", &GameManager::_targetKilledCoinCount)
        .Field("_collectedGemCount", &GameManager::_collectedGemCount)
        .Field("_collectedCoinCount", &GameManager::_collectedCoinCount)
        .Field("_collectedKeyCount", &GameManager::_collectedKeyCount)
        .Field("_offerType", &GameManager::_offerType)
        .Field("rain", &GameManager::rain)
        .Field("_X1X2Value", &GameManager::_X1X2Value)
        .Field("test", &GameManager::test)
        .Field("_collectGoldFX", &GameManager::_collectGoldFX)
        .Field("_moneyParFX", &GameManager::_moneyParFX)
        .Field("_buyFX", &GameManager::_buyFX)
        .Field("_jewelCollectedFX_Red", &GameManager::_jewelCollectedFX_Red)
        .Field("_jewelCollectedFX_Blue", &GameManager::_jewelCollectedFX_Blue)
        .Field("_jewelCollectedFX_Green", &GameManager::_jewelCollectedFX_Green)
        .Field("_jewelFinishFX", &GameManager::_jewelFinishFX)
        .Field("_jewelDropFX", &GameManager::_jewelDropFX)
        .Field("_TetrisCollectionFX", &GameManager::_TetrisCollectionFX)
        .Field("_waterSplashFX", &GameManager::_waterSplashFX)
        .Field("_clubGateHitFX", &GameManager::_clubGateHitFX)
        .Field("_zombieBloodFX", &GameManager::_zombieBloodFX)
        .Field("_zombieBlowFXs", &GameManager::_zombieBlowFXs)
        .Field("_inputDeactivated", &GameManager::_inputDeactivated)
        .Field("floors", &GameManager::floors)
        .Op("StageSetup", &GameManager::StageSetup)
        .Op("NextStage", &GameManager::NextStage)
        .Op("WritePerformanceLog", &GameManager::WritePerformanceLog)
        .Op("ActivateBlink", &GameManager::ActivateBlink)
        .Op("StartLevel", &GameManager::StartLevel)
        .Op("UpdatePlayerStats", &GameManager::UpdatePlayerStats)
        .Op("StageEndNewAfterTime", &GameManager::StageEndNewAfterTime)
        .Op("StageEndNew", &GameManager::StageEndNew)
        .Op("CheckStageEventing", &GameManager::CheckStageEventing)
        .Op("UpdateLevelCompletedCoinCount", &GameManager::UpdateLevelCompletedCoinCount)
        .Op("UpdateCoinCount", &GameManager::UpdateCoinCount)
        .Op("UpdateGemCount", &GameManager::UpdateGemCount)
        .Op("ActivateKey", &GameManager::ActivateKey)
        .Op("StartMusic", &GameManager::StartMusic)
        .Op("StageEndZoomCameraOut", &GameManager::StageEndZoomCameraOut)
        .Op("Thunder", &GameManager::StartThunder)
        .Op("OpenFailCam", &GameManager::OpenFailCam)
        .Op("Open2XCam", &GameManager::Open2XCam)
        .Op("OpenGameCam", &GameManager::OpenGameCam)
        .Op("OpenFinalCamera", &GameManager::OpenFinalCamera)
        .Op("OpenFinalCameraOpponentWin", &GameManager::OpenFinalCameraOpponentWin)
        .Op("TurnToNormalCameraIE", &GameManager::StartTurnToNormalCamera)
        .Op("OpenSuccessCam", &GameManager::OpenSuccessCam)
        .Op("TurnToNormalCamera", &GameManager::TurnToNormalCamera)
        .Op("GotoStartCamera", &GameManager::GotoStartCamera);
}

void RegisterStageTriggers(engine::TypeRegistry& r)
{
    r.Enum<TriggerType>("TriggerType", {{"Input", 0}, {"Output", 1}, {"Last", 2}});
    r.Component<TriggerManager>("TriggerManager")
        .Field("triggerType", &TriggerManager::triggerType)
        .Field("modular3DText", &TriggerManager::modular3DText)
        .Field("modular3DTextMaterials", &TriggerManager::modular3DTextMaterials)
        .Op("EndOperation", &TriggerManager::EndOperation);
    r.Component<CutSceneScript>("CutSceneScript")
        .Field("exitCutScene", &CutSceneScript::exitCutScene)
        .Field("cutScene", &CutSceneScript::cutScene)
        .Field("camSetup", &CutSceneScript::camSetup)
        .Op("CutSceneProc", &CutSceneScript::CutSceneProc);
    r.Component<TimeLineEvents>("TimeLineEvents").Op("ExecuteNextEvent", &TimeLineEvents::ExecuteNextEvent);
    r.Component<ActivateObject>("ActivateObject")
        .Field("objects", &ActivateObject::objects)
        .Field("animator", &ActivateObject::animator)
        .Op("ActivateObjects", &ActivateObject::ActivateObjects);
    r.Component<DeactivateMe>("DeactivateMe").Op("DeactivateMeProc", &DeactivateMe::DeactivateMeProc);
    r.Component<ObjectActivatorWithTimer>("ObjectActivatorWithTimer")
        .Field("activationSecond", &ObjectActivatorWithTimer::activationSecond);
    r.Component<KillPlayer>("KillPlayer");
    r.Component<FinishCollider>("FinishCollider");
    r.Component<IsActive>("IsActive").Field("isActive", &IsActive::isActive);
    r.Component<IsFinal>("IsFinal").Field("isFinal", &IsFinal::isFinal);
    r.Enum<SideKickSkinType>("SideKickSkinType", {{"StandartSideKick", 0}});
    r.Component<SpawnSideKickSetup>("SpawnSideKickSetup")
        .Field("spawnSideKickSkinTypes", &SpawnSideKickSetup::spawnSideKickSkinTypes)
        .Field("sideKickSpawnCount", &SpawnSideKickSetup::sideKickSpawnCount)
        .Field("sideKicksHasGrenade", &SpawnSideKickSetup::sideKicksHasGrenade);
}
} // namespace

void RegisterLevelTypes(engine::TypeRegistry& r)
{
    RegisterLevelRecords(r);
    RegisterLevelComponents(r);
    RegisterStageTriggers(r);
}
} // namespace game
