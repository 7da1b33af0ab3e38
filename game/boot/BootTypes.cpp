// Registration of the boot components and records.
#include "engine/Registry.h"
#include "game/boot/Black.h"
#include "game/boot/GameConfig.h"
#include "game/boot/GameDatas.h"
#include "game/boot/GameManagerHelper.h"
#include "game/boot/SplashManager.h"
#include "game/boot/StartOperations.h"
#include "game/boot/ZefaPrefab.h"

namespace game
{
namespace
{
void RegisterConfig(engine::TypeRegistry& r)
{
    r.Enum<Publisher>("Publisher", {{"NoPublisher", 0}, {"Brontavo", 1}, {"Quessel", 2}, {"Travimo", 3}});
    r.Enum<GamePlayJoysticMode>("GamePlayJoysticMode", {{"Drag", 0}, {"Swipe", 1}, {"Custom", 2}});
    r.Record<RenderPipelineSettings>("RenderPipelineSettings")
        .Field("name", &RenderPipelineSettings::name)
        .Field("quality", &RenderPipelineSettings::quality);
    r.Record<DynamicConfig>("DynamicConfig")
        .Field("gameName", &DynamicConfig::gameName)
        .Field("startCoinCount", &DynamicConfig::startCoinCount)
        .Field("startGemCount", &DynamicConfig::startGemCount)
        .Field("minimumDifficulty", &DynamicConfig::minimumDifficulty)
        .Field("gameAndroidStoreLink", &DynamicConfig::gameAndroidStoreLink)
        .Field("gameIOSStoreLink", &DynamicConfig::gameIOSStoreLink)
        .Field("privacyPolicyURL", &DynamicConfig::privacyPolicyURL)
        .Field("termsAndConditionsURL", &DynamicConfig::termsAndConditionsURL)
        .Field("LevelCompletedCC", &DynamicConfig::LevelCompletedCC)
        .Field("LevelCompletedGC", &DynamicConfig::LevelCompletedGC)
        .Field("LevelFailedCC", &DynamicConfig::LevelFailedCC)
        .Field("LevelFailedGC", &DynamicConfig::LevelFailedGC);
    r.Record<Question>("Question")
        .Field("question", &Question::question)
        .Field("option1", &Question::option1)
        .Field("option2", &Question::option2)
        .Field("trueOption", &Question::trueOption);
    r.Record<Country>("Country").Field("name", &Country::name).Field("questions", &Country::questions);
    r.Record<GameConfig>("GameConfig")
        .Field("publisher", &GameConfig::publisher)
        .Field("gamePlayJoysticMode", &GameConfig::gamePlayJoysticMode)
        .Field("splashRPs", &GameConfig::splashRPs)
        .Field("menuRPs", &GameConfig::menuRPs)
        .Field("gamePlayRPs", &GameConfig::gamePlayRPs)
        .Field("minRandomLevelStart", &GameConfig::minRandomLevelStart)
        .Field("minUpdateRequestLevelInd", &GameConfig::minUpdateRequestLevelInd)
        .Field("levelOrder", &GameConfig::levelOrder)
        .Field("attributionAppToken", &GameConfig::attributionAppToken)
        .Field("attributionEventToken1", &GameConfig::attributionEventToken1)
        .Field("attributionEventToken2", &GameConfig::attributionEventToken2)
        .Field("attributionEventToken3", &GameConfig::attributionEventToken3)
        .Field("attributionEventToken4", &GameConfig::attributionEventToken4)
        .Field("levelStartEventToken", &GameConfig::levelStartEventToken)
        .Field("levelCompleteEventToken", &GameConfig::levelCompleteEventToken)
        .Field("levelFailEventToken", &GameConfig::levelFailEventToken)
        .Field("adMediationAndroidAppKey", &GameConfig::adMediationAndroidAppKey)
        .Field("adMediationIOSAppKey", &GameConfig::adMediationIOSAppKey)
        .Field("dynamicConfigLocal", &GameConfig::dynamicConfigLocal)
        .Field("dynamicConfig", &GameConfig::dynamicConfig)
        .Field("countries", &GameConfig::countries);
    // The record's construction values are its defaults; the asset only names the shared instance.
    r.Record<GameDatas>("GameDatas")
        .Field("coinCount", &GameDatas::coinCount)
        .Field("gemCount", &GameDatas::gemCount)
        .Field("musicVolume", &GameDatas::musicVolume)
        .Field("soundFXVolume", &GameDatas::soundFXVolume);
}

void RegisterRoot(engine::TypeRegistry& r)
{
    r.Component<StartOperations>("StartOperations")
        .Field("gameData", &StartOperations::gameData)
        .Field("gameConfig", &StartOperations::gameConfig)
        .Op("LoadData", &StartOperations::LoadData)
        .Op("SaveData", &StartOperations::SaveData);
    r.Component<QualityManager>("QualityManager")
        .Field("_zefaPrefab", &QualityManager::_zefaPrefab)
        .Op("SetQuality", &QualityManager::SetQuality);
    r.Component<ZefaPrefab>("ZefaPrefab")
        .Field("levelFinished", &ZefaPrefab::levelFinished)
        .Field("currentLevelInd", &ZefaPrefab::currentLevelInd)
        .Field("currentStage", &ZefaPrefab::currentStage)
        .Field("slowMotionEffect", &ZefaPrefab::slowMotionEffect)
        .Field("restartLevel", &ZefaPrefab::restartLevel)
        .Field("levelRestartCount", &ZefaPrefab::levelRestartCount)
        .Field("gameData", &ZefaPrefab::gameData)
        .Field("gameConfig", &ZefaPrefab::gameConfig)
        .Field("gameUI", &ZefaPrefab::gameUI)
        .Field("qualityManager", &ZefaPrefab::qualityManager)
        .Field("black", &ZefaPrefab::black);
    r.Component<DoNotDestroy>("DoNotDestroy");
    r.Component<Black>("Black")
        .Field("blackAnimator", &Black::blackAnimator)
        .Field("loading", &Black::loading)
        .Field("loadingText", &Black::loadingText)
        .Op("BlackIn", &Black::BlackIn)
        .Op("BlackOut", &Black::BlackOut)
        .Op("BlackDef", &Black::BlackDef)
        .Op("OpenScene", &Black::OpenScene)
        .Op("GotoScene", &Black::GotoScene);
    r.Component<BlackAnimatorEvent>("BlackAnimatorEvent")
        .Field("black", &BlackAnimatorEvent::black)
        .Op("ActivateLoadingIndicator", &BlackAnimatorEvent::ActivateLoadingIndicator)
        .Op("DeActivateLoadingIndicator", &BlackAnimatorEvent::DeActivateLoadingIndicator)
        .Op("GoToScene", &BlackAnimatorEvent::GoToScene);
    r.Component<SplashManager>("SplashManager")
        .Field("blackOut", &SplashManager::blackOut)
        .Field("loadingText", &SplashManager::loadingText)
        .Field("gameConfig", &SplashManager::gameConfig)
        .Field("gameData", &SplashManager::gameData)
        .Field("brontavoLogo", &SplashManager::brontavoLogo)
        .Field("quesselLogo", &SplashManager::quesselLogo)
        .Field("travimoLogo", &SplashManager::travimoLogo)
        .Op("LoadMenu", &SplashManager::LoadMenu)
        .Op("ActivateScene", &SplashManager::ActivateScene);
    r.Component<SplashBlackOutEvent>("SplashBlackOutEvent").Op("ActivateScene", &SplashBlackOutEvent::ActivateScene);
    r.Enum<GameStatus>("GameStatus", {{"Idle", 0}, {"Play", 1}, {"Finish", 2}, {"Win", 3}, {"Fail", 4}});
    r.Component<GameManagerHelper>("GameManagerHelper")
        .Field("gameStatus", &GameManagerHelper::gameStatus)
        .Field("GameStart", &GameManagerHelper::GameStart)
        .Field("GameWin", &GameManagerHelper::GameWin)
        .Field("GameFail", &GameManagerHelper::GameFail)
        .Op("Initialize", &GameManagerHelper::Initialize)
        .Op("Game_Win", &GameManagerHelper::Game_Win)
        .Op("Game_Fail", &GameManagerHelper::Game_Fail);
}
} // namespace

void RegisterBootTypes(engine::TypeRegistry& r)
{
    RegisterConfig(r);
    RegisterRoot(r);
}
} // namespace game
