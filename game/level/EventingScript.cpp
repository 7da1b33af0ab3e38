// Executing a stage event script: the steps run in a fixed order, each only when its flag is set.
#include "game/level/EventingScript.h"
#include "engine/World.h"
#include "engine/render/TextMesh3D.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/StageTriggers.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void EventingScript::SetupE(GameManager* gpm)
{
    _gameManager = gpm;
    for (auto& o : eventing.activateObjects)
        if (o) o->SetActive(false);
}

namespace
{
void SlidingStart(GameManager& gm, ISliderSection* slider, const char* log, IHaptics* haptics)
{
    gm.world().log.Log(log);
    if (slider) slider->ActivateSlidingParticleFX(true);
    if (haptics) haptics->Vibrate(0.4f, 0.4f, 15.0f);
    if (gm._PlayerVoice) gm._PlayerVoice->Speech(1);
    if (gm._slideNoise) gm._slideNoise->PlaySFX(1);
}

void SlidingEnd(GameManager& gm, ISliderSection* slider, const char* log, IHaptics* haptics)
{
    gm.world().log.Log(log);
    if (slider) slider->ActivateSlidingParticleFX(false);
    if (haptics) haptics->StopContinuousHaptic();
    if (slider) slider->SetSliding(false);
    if (gm._slideNoise) gm._slideNoise->StopAllSounds();
    if (gm._PlayerVoice) gm._PlayerVoice->Speech(2);
}
} // namespace

void EventingScript::ExecuteEvents()
{
    if (!_gameManager) _gameManager = world().FindObjectOfType<GameManager>();
    engine::Ref<EventingScript> self(this);
    const Eventing e = eventing; // a step may destroy this object; the script still runs to its end
    GameManager* gm = _gameManager.Get();
    ZefaPlayerController* player = gm ? gm->_zefaPlayerController.Get() : nullptr;
    IHaptics* haptics = gm ? gm->Haptics() : nullptr;
    LevelManagerSimple* level = gm ? gm->_levelManager.Get() : nullptr;
    engine::LogSink& log = world().log;

    for (auto& o : e.activateObjects)
        if (o) o->SetActive(true);
    for (auto& o : e.deactivateObjects)
        if (o) o->SetActive(false);
    for (auto& p : e.playAnimators)
        if (p.animator) p.animator->SetTrigger(p.animTrigger);
    for (auto& s : e.setAnimatorSpeeds)
        if (s.animator) s.animator->speed = s.speed;
    if (e.stopPlayer && player) player->stopCharacter = true;
    if (e.fallPlayer && player)
    {
        player->PlayerFall(10.0f);
        player->gameWillEnd = true;
        player->gameWillFail = true;
    }
    if (e.jumpPlayer && player) player->PlayerJump();
    if (e.changeSplineSpeed && player && player->pathFollower) player->pathFollower->followSpeed = e.splineSpeed;
    if (e.changeSplineFollow && player)
        for (auto& link : player->dollarChildObjects)
            if (link)
                if (auto* f = link->GetComponent<engine::SplineFollower>()) f->chainOffset = e.followDistance;
    if (e.startWalkingOnBridge)
    {
        log.Log("StartWalkingOnBridge");
        if (haptics) haptics->Vibrate(0.3f, 0.3f, 15.0f);
    }
    if (e.stopWalkingOnBridge)
    {
        log.Log("Stop Walking On Bridge");
        if (haptics) haptics->StopContinuousHaptic();
    }
    if (e.startSliding && gm) SlidingStart(*gm, e.sliderManager.Get(), "Start Sliding", haptics);
    if (e.startx1x2Game && gm)
    {
        log.Log("Start X1X2");
        gm->_gameSection = GameSection::X1X2;
        if (level)
        {
            SetCameraActive(level->gameCam, false);
            SetCameraActive(level->onSuccessCam, true);
        }
        if (player && player->_ANIMATOR) player->_ANIMATOR->SetTrigger("Idle");
        if (player) player->gameWillEnd = true;
        gm->StageEndNewAfterTime();
    }
    if (e.releaseX1X2Arrow && gm)
    {
        log.Log("Release X1X2Arrow");
        gm->_gameSection = GameSection::ArrowReleased;
        if (IHud* hud = gm->_gameUIManager.Get())
        {
            if (auto* o = hud->LevelProgressHolder()) o->SetActive(false);
            if (auto* o = hud->Taptaptap()) o->SetActive(false);
        }
        gm->_taptapCountFinish = gm->_taptapCount;
        if (player)
        {
            if (player->x1X2Spear) player->x1X2Spear->transform()->SetParent(nullptr, true);
            player->stopCharacter = true;
            player->GotoIdle();
            player->OpenX1X2Cam();
        }
    }
    if (e.startSlidingFinish && gm) SlidingStart(*gm, e.sliderManagerFinish.Get(), "Start Sliding Finish", haptics);
    if (e.endSliding && gm) SlidingEnd(*gm, e.sliderManager.Get(), "EndSliding", haptics);
    if (e.endSlidingFinish && gm) SlidingEnd(*gm, e.sliderManagerFinish.Get(), "EndSlidingFinish", haptics);
    if (e.endStage && gm)
    {
        if (level)
        {
            SetCameraActive(level->gameCam, false);
            SetCameraActive(level->gameCam2X, true);
            for (auto* holder : {level->followCamObject.Get(), level->followTextObject.Get()})
                if (holder)
                    if (auto* f = holder->GetComponent<engine::SplineFollower>()) f->follow = false;
        }
        if (player)
        {
            player->gameWillEnd = true;
            if (player->dollarCountText) player->dollarCountText->text = "";
        }
        if (gm->_zefaPrefab) log.Log(gm->LevelResourceOf(gm->_zefaPrefab->currentLevelInd).substr(9));
        gm->StageEndNewAfterTime();
    }
    if (e.slowMotionEffect > 0.0f && gm)
    {
        if (gm->_makeNoise)
        {
            gm->_makeNoise->PlaySFX(11);
            gm->_makeNoise->PlaySFX(65);
        }
        if (gm->_camSlowMotionDelay) gm->_camSlowMotionDelay->SlowMotionEffect(e.slowMotionEffect);
    }
    if (e.thereInNoiseFalse && gm) gm->_thereIsNoise = false;
    if (e.endSlowMotionEffect && gm && gm->_camSlowMotionDelay) gm->_camSlowMotionDelay->EndMotionEffect();
    if (!self) return;
    engine::GameObject* go = gameObject();
    if (auto* s = go->GetComponent<IStageShakeCamera>()) s->ShakeCamMyValue();
    if (auto* v = go->GetComponent<IStageVibrate>()) v->VibrateMyHapticType();
    if (auto* p = go->GetComponent<IStagePlaySound>()) p->PlayMySound();
    if (auto* c = go->GetComponent<CutSceneScript>()) c->CutSceneProc();
}
} // namespace game
