// Executing a stage event script: the steps run in a fixed order, each only when its flag is set.
#include "game/level/EventingScript.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/render/TextMesh3D.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/CutSceneScript.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
// Hiding the objects here gives the later activation in ExecuteEvents something to reveal.
// WireStage can reach one script twice, as a child of the stage root and through StageSetupSimple;
// the second call stores the same pointer and hides the same objects again.
void EventingScript::SetupE(GameManager* gpm)
{
    _gameManager = gpm;
    for (auto& o : eventing.activateObjects)
        if (o) o->SetActive(false);
}

namespace
{
/// Who a script acts on, looked up once before its steps run.
struct Actors
{
    // Null when the scene holds no GameManager, and then player, haptics and level are null too,
    // since they are reached through it. Steps that dereference it, such as SlidingStart and
    // EndStage, carry no check of their own and rely on the test of gm at their call in
    // ExecuteEvents.
    GameManager* gm;
    ZefaPlayerController* player;
    IHaptics* haptics;
    LevelManagerSimple* level;
    engine::LogSink& log;
};

// Showing comes before hiding, so an object named in both lists ends hidden. Empty references are
// skipped.
void ShowAndHideObjects(const Eventing& e)
{
    for (auto& o : e.activateObjects)
        if (o) o->SetActive(true);
    for (auto& o : e.deactivateObjects)
        if (o) o->SetActive(false);
}

void DriveAnimators(const Eventing& e)
{
    for (auto& p : e.playAnimators)
        if (p.animator) p.animator->SetTrigger(p.animTrigger);
    for (auto& s : e.setAnimatorSpeeds)
        if (s.animator) s.animator->speed = s.speed;
}

// The flags are independent, not alternatives: with fallPlayer and jumpPlayer both set, PlayerFall
// runs first and PlayerJump follows. Without a player the whole step is skipped while the rest of
// the script goes on.
void DrivePlayer(const Eventing& e, ZefaPlayerController* player)
{
    if (!player) return;
    if (e.stopPlayer) player->stopCharacter = true;
    if (e.fallPlayer)
    {
        player->PlayerFall(10.0f);
        player->gameWillEnd = true;
        player->gameWillFail = true;
    }
    if (e.jumpPlayer) player->PlayerJump();
    // Because the flag is separate from the value, 0, the default of splineSpeed, can be applied
    // as a real speed.
    if (e.changeSplineSpeed && player->pathFollower) player->pathFollower->followSpeed = e.splineSpeed;
    if (e.changeSplineFollow)
        for (auto& link : player->dollarChildObjects)
            if (link)
                if (auto* f = link->GetComponent<engine::SplineFollower>()) f->chainOffset = e.followDistance;
}

// Needs no GameManager check: it uses the log and haptics, and haptics is null without a manager.
// Start runs before stop, so a script with both flags leaves the vibration stopped.
void WalkOnBridge(const Eventing& e, const Actors& a)
{
    if (e.startWalkingOnBridge)
    {
        a.log.Log("StartWalkingOnBridge");
        if (a.haptics) a.haptics->Vibrate(0.3f, 0.3f, 15.0f);
    }
    if (e.stopWalkingOnBridge)
    {
        a.log.Log("Stop Walking On Bridge");
        if (a.haptics) a.haptics->StopContinuousHaptic();
    }
}

// Shared by startSliding and startSlidingFinish, which differ in the slider and log text they
// pass. A null slider drops just the particles; vibration, voice and noise still start.
void SlidingStart(const Actors& a, ISliderSection* slider, const char* log)
{
    a.log.Log(log);
    if (slider) slider->ActivateSlidingParticleFX(true);
    if (a.haptics) a.haptics->Vibrate(0.4f, 0.4f, 15.0f);
    if (a.gm->_PlayerVoice) a.gm->_PlayerVoice->Speech(VoiceLine::SlideStart);
    if (a.gm->_slideNoise) a.gm->_slideNoise->PlaySFX(SlideSfx::SlideStart);
}

void SlidingEnd(const Actors& a, ISliderSection* slider, const char* log)
{
    a.log.Log(log);
    if (slider) slider->ActivateSlidingParticleFX(false);
    if (a.haptics) a.haptics->StopContinuousHaptic();
    if (slider) slider->SetSliding(false);
    if (a.gm->_slideNoise) a.gm->_slideNoise->StopAllSounds();
    if (a.gm->_PlayerVoice) a.gm->_PlayerVoice->Speech(VoiceLine::SlideEnd);
}

void StartGateGame(const Actors& a)
{
    a.log.Log("Start X1X2");
    a.gm->_gameSection = GameSection::X1X2;
    if (a.level)
    {
        SetCameraActive(a.level->gameCam, false);
        SetCameraActive(a.level->onSuccessCam, true);
    }
    if (a.player && a.player->_ANIMATOR) a.player->_ANIMATOR->SetTrigger("Idle");
    if (a.player) a.player->gameWillEnd = true;
    a.gm->StageEndNewAfterTime();
}

void ReleaseGateArrow(const Actors& a)
{
    a.log.Log("Release X1X2Arrow");
    a.gm->_gameSection = GameSection::ArrowReleased;
    if (IHud* hud = a.gm->_gameUIManager.Get())
    {
        if (auto* o = hud->LevelProgressHolder()) o->SetActive(false);
        if (auto* o = hud->Taptaptap()) o->SetActive(false);
    }
    // Fixes the tap result at the moment of release: with _taptapCount at 7, _taptapCountFinish
    // holds 7 and does not follow later changes of the running count. This runs with or without a
    // HUD or player.
    a.gm->_taptapCountFinish = a.gm->_taptapCount;
    if (ZefaPlayerController* player = a.player)
    {
        // The spear is detached before the player is stopped and set to idle, so movement of its
        // former parent no longer carries it along.
        if (player->x1X2Spear) player->x1X2Spear->transform()->SetParent(nullptr, true);
        player->stopCharacter = true;
        player->GotoIdle();
        player->OpenX1X2Cam();
    }
}

void EndStage(const Actors& a)
{
    if (a.level)
    {
        SetCameraActive(a.level->gameCam, false);
        SetCameraActive(a.level->gameCam2X, true);
        for (auto* holder : {a.level->followCamObject.Get(), a.level->followTextObject.Get()})
            if (holder)
                if (auto* f = holder->GetComponent<engine::SplineFollower>()) f->follow = false;
    }
    if (a.player)
    {
        a.player->gameWillEnd = true;
        if (a.player->dollarCountText) a.player->dollarCountText->text = "";
    }
    // Logs the entry of the level order, not the index: with an order of 5, 2, 9 and
    // currentLevelInd 3 the log shows 9.
    if (a.gm->_zefaPrefab) a.log.Log(a.gm->LevelNumberOf(a.gm->_zefaPrefab->currentLevelInd));
    a.gm->StageEndNewAfterTime();
}

void StartSlowMotion(GameManager& gm, float seconds)
{
    if (gm._makeNoise)
    {
        gm._makeNoise->PlaySFX(Sfx::SlowMotionStart);
        gm._makeNoise->PlaySFX(Sfx::SlowMotionStartLayer);
    }
    if (gm._camSlowMotionDelay) gm._camSlowMotionDelay->SlowMotionEffect(seconds);
}
} // namespace

// Looks up the actors once, runs the steps against a local copy, and lets the sibling components
// follow. The order settles conflicting flags: the gate game starts before the arrow is released,
// so with both set ReleaseGateArrow writes _gameSection last; sliding starts run before sliding
// ends.
void EventingScript::ExecuteEvents()
{
    // Covers a script whose SetupE has not run; the result stays cached for the next run.
    if (!_gameManager) _gameManager = world().FindObjectOfType<GameManager>();
    // A reference taken now turns empty if a step destroys this component, which the test before
    // RunSiblingComponents relies on.
    engine::Ref<EventingScript> self(this);
    const Eventing e = eventing; // a step may destroy this object; the script still runs to its end
    GameManager* gm = _gameManager.Get();
    const Actors a{gm, gm ? gm->_zefaPlayerController.Get() : nullptr, gm ? gm->Haptics() : nullptr,
                   gm ? gm->_levelManager.Get() : nullptr, world().log};

    // Objects are shown first so that a trigger for an animator on a newly shown object finds it
    // active.
    ShowAndHideObjects(e);
    DriveAnimators(e);
    DrivePlayer(e, a.player);
    WalkOnBridge(e, a);
    if (e.startSliding && gm) SlidingStart(a, e.sliderManager.Get(), "Start Sliding");
    if (e.startx1x2Game && gm) StartGateGame(a);
    if (e.releaseX1X2Arrow && gm) ReleaseGateArrow(a);
    if (e.startSlidingFinish && gm) SlidingStart(a, e.sliderManagerFinish.Get(), "Start Sliding Finish");
    if (e.endSliding && gm) SlidingEnd(a, e.sliderManager.Get(), "EndSliding");
    if (e.endSlidingFinish && gm) SlidingEnd(a, e.sliderManagerFinish.Get(), "EndSlidingFinish");
    if (e.endStage && gm) EndStage(a);
    // One number is both switch and duration: 0 or less skips the step, 1.5 is passed on as 1.5
    // seconds.
    if (e.slowMotionEffect > 0.0f && gm) StartSlowMotion(*gm, e.slowMotionEffect);
    if (e.thereInNoiseFalse && gm) gm->_thereIsNoise = false;
    // Placed after the start, so a script with both settings ends the effect within the same run.
    if (e.endSlowMotionEffect && gm && gm->_camSlowMotionDelay) gm->_camSlowMotionDelay->EndMotionEffect();
    if (self) RunSiblingComponents();
}

// Looks for the components on this object alone, not its children. The sound and vibrate
// components get their sound player and haptics from GameManager::WireStage; the cut scene comes
// last.
void EventingScript::RunSiblingComponents()
{
    engine::GameObject* go = gameObject();
    if (auto* s = go->GetComponent<IStageShakeCamera>()) s->ShakeCamMyValue();
    if (auto* v = go->GetComponent<IStageVibrate>()) v->VibrateMyHapticType();
    if (auto* p = go->GetComponent<IStagePlaySound>()) p->PlayMySound();
    if (auto* c = go->GetComponent<CutSceneScript>()) c->CutSceneProc();
}

void PlayAnimator::Register(engine::TypeRegistry& r)
{
    r.Record<PlayAnimator>("PlayAnimator")
        .Field("animator", &PlayAnimator::animator)
        .Field("animTrigger", &PlayAnimator::animTrigger);
}

void SetAnimatorSpeed::Register(engine::TypeRegistry& r)
{
    r.Record<SetAnimatorSpeed>("SetAnimatorSpeed")
        .Field("animator", &SetAnimatorSpeed::animator)
        .Field("speed", &SetAnimatorSpeed::speed);
}

// Also lists fields that ExecuteEvents does not read, such as shockPlayer and fogOffset, so their
// authored values stay known to the registry. A field added to the struct needs its own entry
// here.
void Eventing::Register(engine::TypeRegistry& r)
{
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
}

void EventingScript::Register(engine::TypeRegistry& r)
{
    r.Component<EventingScript>("EventingScript")
        .Field("eventing", &EventingScript::eventing)
        .Op("ExecuteEvents", &EventingScript::ExecuteEvents);
}
} // namespace game
