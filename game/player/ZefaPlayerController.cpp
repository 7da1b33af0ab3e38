// The player controller's set-up, per-frame update, animation operations, zones, cameras and chain.
#include "game/player/ZefaPlayerController.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "game/level/CamControlTrigger.h"
#include "game/level/GameManager.h"
#include "game/level/IsActive.h"
#include "game/level/LevelManagerSimple.h"
#include "game/mechanics/SnakeFollow.h"
#include <algorithm>

namespace game
{
// Update does nothing until run is set at the end, after the references are resolved and the
// end-of-game flags cleared. The chain lists are emptied too, so links have to be added after this
// call.
void ZefaPlayerController::Setup()
{
    run = false;
    _gameManager = world().FindObjectOfType<GameManager>();
    if (engine::Camera* cam = engine::Camera::Main(world())) _mainCameraTransform = cam->transform();
    _ANIMATOR = GetComponent<engine::Animator>();
    _myTransform = transform();
    // A body assigned through the scene data wins over the one on this object.
    if (!_physicsBody) _physicsBody = GetComponent<engine::Rigidbody>();
    touchedWater = unpinned = gameEnded = false;
    if (_gameManager) _gameManager->_inputDeactivated = false;
    _death = false;
    dollarChildObjects.clear();
    dollarChildObjectsActive.clear();
    // The character's template cannot name the level's path: a carrier without a path rides the
    // level's first spline, from its start.
    if (pathFollower && !pathFollower->spline && _gameManager && _gameManager->_levelManager &&
        !_gameManager->_levelManager->levelSplines.empty())
    {
        pathFollower->spline = _gameManager->_levelManager->levelSplines.front();
        pathFollower->SetPercent(pathFollower->startPercent);
    }
    run = true;
}

void ZefaPlayerController::Update()
{
    if (!run) return;
    // Unit size under a scaled parent; a parent scale component of 0 is left alone.
    if (engine::Transform* parent = transform()->parent())
    {
        // Only the direct parent's scale is undone: a parent at (2, 1, 0.5) gives this object
        // (0.5, 1, 2). It is repeated every frame, so a parent whose scale changes is followed.
        const glm::vec3 p = parent->localScale();
        glm::vec3 s = transform()->localScale();
        for (int i = 0; i < 3; ++i)
            if (p[i] != 0.0f) s[i] = 1.0f / p[i];
        transform()->SetLocalScale(s);
    }
    const engine::InputState& input = world().input;
    // Stops the character and requests game over with 1, whereas CheckFinished requests it with 0.
    // The flags are set even without a GameManager.
    auto failByKey = [&](const char* log)
    {
        world().log.Log(log);
        gameWillEnd = true;
        stopCharacter = true;
        if (_gameManager) _gameManager->RequestGameOver(1);
    };
    if (input.GetKeyDown(engine::KeyCode::J)) failByKey("JJJJ");
    if (input.GetKeyDown(engine::KeyCode::T)) world().log.Log("T");
    if (input.GetKeyDown(engine::KeyCode::Y))
    {
        world().log.Log("Y");
        failByKey("JJJJ");
    }
}

// This is called repeatedly while the character stays in a zone, so each branch has to guard
// against acting twice: a camera zone is remembered, and the ST and CP zones switch themselves
// off.
void ZefaPlayerController::OnTriggerStay(engine::Collider& other)
{
    engine::GameObject* zone = other.gameObject();
    GameManager* gm = _gameManager.Get();
    if (zone->CompareTag("Cam") && _camControllerTrigger.Get() != zone)
    {
        // Remembered before the component lookup, so a zone without a CamControlTrigger is not
        // searched again on each call.
        _camControllerTrigger = zone;
        if (auto* trigger = zone->GetComponent<CamControlTrigger>(); trigger && gm && gm->_cameraFollow)
            gm->_cameraFollow->SetCamControlValues(trigger->camSetup);
    }
    // The active test covers a further call for a zone that has just been switched off; without it
    // the stage could advance twice.
    if (zone->CompareTag("ST") && zone->activeInHierarchy())
    {
        // The stage-start trigger ahead of a stage makes it current.
        if (gm) gm->NextStage();
        zone->SetActive(false);
    }
    if (zone->CompareTag("CP") && zone->activeInHierarchy())
    {
        zone->SetActive(false);
        if (gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(Sfx::Checkpoint);
    }
}

// Restores the default camera values, but only for the zone applied last. Leaving some other
// camera zone must not undo the values now in use.
void ZefaPlayerController::OnTriggerExit(engine::Collider& other)
{
    engine::GameObject* zone = other.gameObject();
    if (!zone->CompareTag("Cam") || _camControllerTrigger.Get() != zone) return;
    auto* trigger = zone->GetComponent<CamControlTrigger>();
    // A zone that does not restore defaults stays remembered, so its camera values outlast it and
    // entering it again does not reapply them.
    if (!trigger || !trigger->camSetup.setDefaultOnExit) return;
    // Forgetting the zone lets a later entry apply its values again.
    _camControllerTrigger = nullptr;
    GameManager* gm = _gameManager.Get();
    if (!gm || !gm->_cameraFollow) return;
    // Taken by reference, so the damping override is written into the camera's own defaults and
    // also holds for later exits. An override of 0 or less leaves the default damping as it is.
    CamSetup& defaults = gm->_cameraFollow->DefaultCamSetup();
    if (trigger->camSetup.overWriteDefaultCamDamp > 0.0f)
        defaults.camDamp = trigger->camSetup.overWriteDefaultCamDamp;
    gm->_cameraFollow->SetCamControlValues(defaults);
}

void ZefaPlayerController::SetAnimatorEnabled()
{
    if (_ANIMATOR) _ANIMATOR->SetEnabled(true);
}

// The animator is enabled first, since it may have been switched off before the trigger is set.
// SwipeController calls this at the first input of the level.
void ZefaPlayerController::GotoRunning()
{
    SetAnimatorEnabled();
    if (_ANIMATOR) _ANIMATOR->SetTrigger("Run");
}

void ZefaPlayerController::GotoIdle()
{
    SetAnimatorEnabled();
    if (_ANIMATOR) _ANIMATOR->SetTrigger("Idle");
}

void ZefaPlayerController::Dance()
{
    SetAnimatorEnabled();
    // With the four effector position weights at 0, the hands and feet follow the animation
    // instead of their IK targets.
    if (fullBodyIK)
        for (engine::IKEffector* e :
             {&fullBodyIK->leftHand, &fullBodyIK->rightHand, &fullBodyIK->leftFoot, &fullBodyIK->rightFoot})
            e->positionWeight = 0.0f;
    if (_ANIMATOR) _ANIMATOR->SetTrigger("RunInPlace");
}

// Unlike GotoRunning, this does not enable the animator; the argument is ignored.
void ZefaPlayerController::Run(float)
{
    if (_ANIMATOR) _ANIMATOR->SetTrigger("Run");
}

void ZefaPlayerController::HandClose()
{
    if (_ANIMATOR) _ANIMATOR->SetTrigger("HandClose");
}

void ZefaPlayerController::HandOpen()
{
    if (_ANIMATOR) _ANIMATOR->SetTrigger("HandOpen");
}

void ZefaPlayerController::SignClose(int signTypeId)
{
    if (!_ANIMATOR) return;
    // The sign's id goes in before the trigger, so that the animator already has the right value
    // when the trigger takes effect.
    _ANIMATOR->SetFloat("HandSignTypeId", static_cast<float>(signTypeId));
    _ANIMATOR->SetTrigger("SignClose");
}

void ZefaPlayerController::SignOpen()
{
    if (_ANIMATOR) _ANIMATOR->SetTrigger("SignOpen");
}

// Clears triggers that are set but not yet used, so that an old request cannot start a move later.
void ZefaPlayerController::ResetValues()
{
    if (!_ANIMATOR) return;
    for (const char* t : {"Cover", "CancelCvr", "Vault"})
        _ANIMATOR->ResetTrigger(t);
    _ANIMATOR->SetBool("Crouch", false);
}

void ZefaPlayerController::StartSpeech()
{
    if (_gameManager && _gameManager->_PlayerVoice) _gameManager->_PlayerVoice->Speech(VoiceLine::Talk);
}

// Pairs with CutSceneExit. Clearing run halts Update, and the kinematic body no longer reacts to
// forces, which leaves the character to the cut scene.
void ZefaPlayerController::CutSceneEnter()
{
    if (_ANIMATOR)
    {
        // Zeroed here so that the last steering values do not carry on into the scene.
        _ANIMATOR->SetFloat("X", 0.0f);
        _ANIMATOR->SetFloat("Y", 0.0f);
        _ANIMATOR->applyRootMotion = false;
    }
    if (_physicsBody)
    {
        _physicsBody->isKinematic = true;
        _physicsBody->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    run = false;
}

// Sets fixed values rather than those found on entry: root motion on, a dynamic body, and rotation
// and height frozen. A body set up differently before the cut scene does not get its old settings
// back.
void ZefaPlayerController::CutSceneExit()
{
    if (_ANIMATOR) _ANIMATOR->applyRootMotion = true;
    if (_physicsBody)
    {
        _physicsBody->isKinematic = false;
        _physicsBody->constraints =
            engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
    }
    run = true;
}

// The message is logged even when there is no level to switch cameras in.
void ZefaPlayerController::OpenFailCam()
{
    world().log.Log("OpenFailCam");
    if (_gameManager && _gameManager->_levelManager)
    {
        auto& level = *_gameManager->_levelManager;
        level.SwitchCamera(level.gameCam, level.onFailCam);
    }
}

void ZefaPlayerController::OpenX1X2Cam()
{
    if (_gameManager && _gameManager->_levelManager)
    {
        auto& level = *_gameManager->_levelManager;
        level.SwitchCamera(level.gameCam, level.x1x2Cam);
    }
}

// Names x1x2Cam as the camera to leave, where the other two name gameCam, so it belongs after
// OpenX1X2Cam.
void ZefaPlayerController::OpenSuccessCam()
{
    if (_gameManager && _gameManager->_levelManager)
    {
        auto& level = *_gameManager->_levelManager;
        level.SwitchCamera(level.x1x2Cam, level.onSuccessCam);
    }
}

// Gives null both for an empty link and for one without a follower, so callers need only one test.
engine::SplineFollower* ZefaPlayerController::FollowerOf(const engine::Ref<engine::GameObject>& link) const
{
    return link ? link->GetComponent<engine::SplineFollower>() : nullptr;
}

// activeBodyPartId is the link to switch on next and moves up by one afterwards. At 49 it becomes
// 50, which the clamp brings back to 49 on the next call. The spacing of the chain is redone 0.2 s
// later by the coroutine.
void ZefaPlayerController::ActivateBodyPart(bool follow)
{
    activeBodyPartId = std::clamp(activeBodyPartId, 0, 49);
    ActivateOneChild(follow);
    StartCoroutine(WaitFOrSplineIE());
    activeBodyPartId += 1;
}

void ZefaPlayerController::ActivateOneChild(bool follow)
{
    // The index is kept within 0..49, but the chain may hold fewer links: those indices do nothing.
    if (activeBodyPartId < 0 || activeBodyPartId >= static_cast<int32_t>(dollarChildObjects.size())) return;
    auto& link = dollarChildObjects[static_cast<std::size_t>(activeBodyPartId)];
    // A slot can be empty when its object is gone; the index still moves on in ActivateBodyPart.
    if (!link) return;
    link->SetActive(true);
    if (auto* flag = link->GetComponent<IsActive>()) flag->isActive = true;
    if (auto* f = FollowerOf(link)) f->follow = follow;
}

engine::Routine ZefaPlayerController::WaitFOrSplineIE()
{
    co_await engine::WaitForSeconds(0.2f);
    UpdateQueue(true);
}

// Spaces the active links along the spline, each 0.007 behind the one before. Going front to back
// matters, as each link reads the position just given to its predecessor: a leader at 0.5 puts the
// next two at 0.493 and 0.486. The leader itself is not moved, and a list of fewer than two links
// is left alone. The argument is ignored.
void ZefaPlayerController::UpdateQueue(bool)
{
    for (std::size_t i = 1; i < dollarChildObjectsActive.size(); ++i)
    {
        auto* ahead = FollowerOf(dollarChildObjectsActive[i - 1]);
        auto* self = FollowerOf(dollarChildObjectsActive[i]);
        if (ahead && self) self->SetPercent(ahead->GetPercent() - 0.007);
    }
}

// Places one link straight from the first active one, without going through those between: for i =
// 3 and a first link at 0.5 it lands at 0.479. The references are taken by value because the
// coroutine outlives the call that started it.
engine::Routine ZefaPlayerController::UpdateQueueIE(engine::Ref<engine::GameObject> child, int i,
                                                    engine::Ref<engine::GameObject>,
                                                    engine::Ref<engine::GameObject> activeFirst)
{
    co_await engine::WaitForSeconds(0.3f);
    // Looked up after the wait, since the link may have been destroyed or deactivated during it.
    auto* flag = child ? child->GetComponent<IsActive>() : nullptr;
    if (flag && flag->isActive && activeFirst)
        if (auto* self = FollowerOf(child))
            if (auto* first = FollowerOf(activeFirst)) self->SetPercent(first->GetPercent() - 0.007 * i);
}

// Adds no delay of its own; it finishes when UpdateQueueIE does. The references are moved on
// because they are not needed here afterwards.
engine::Routine ZefaPlayerController::UpdateQueue2IE(engine::Ref<engine::GameObject> child, int i,
                                                     engine::Ref<engine::GameObject> previousChild,
                                                     engine::Ref<engine::GameObject> activeFirst)
{
    co_await UpdateQueueIE(std::move(child), i, std::move(previousChild), std::move(activeFirst));
}

engine::Routine ZefaPlayerController::SetSpeedIE(float speed)
{
    co_await engine::WaitForSeconds(0.8f);
    // The engine is resolved after the wait, so one that has gone by then is skipped.
    if (auto* f = FollowerOf(dollarRollEngine)) f->followSpeed = speed;
}

void ZefaPlayerController::DeactivateBodyPart()
{
    // The index may stand at 50 after an activation or at -1 after a deactivation at 0; the clamp
    // brings both back into range before it is used.
    activeBodyPartId = std::clamp(activeBodyPartId, 0, 49);
    if (activeBodyPartId < static_cast<int32_t>(dollarChildObjects.size()))
        if (auto& link = dollarChildObjects[static_cast<std::size_t>(activeBodyPartId)])
        {
            link->SetActive(false);
            if (auto* flag = link->GetComponent<IsActive>()) flag->isActive = false;
        }
    activeBodyPartId -= 1;
}

// Switches off the first link from the front that is still active, one per call. It goes by the
// objects' own state and leaves activeBodyPartId as it is.
void ZefaPlayerController::DeactivateOneChild()
{
    for (auto& link : dollarChildObjects)
        if (link && link->activeSelf())
        {
            link->SetActive(false);
            return;
        }
}

void ZefaPlayerController::DetachBodyPart()
{
    // With a money-roll chain the links are its segments: it shortens both lists.
    if (SnakeFollow* snake = snakeFollow.Get())
    {
        snake->DetachBodyPart();
        return;
    }
    // Removes the second entry, so the head of the chain stays and the links behind move up by
    // one. A chain of one or none is unchanged. Only the list entry goes; the object is not
    // deactivated here.
    if (dollarChildObjects.size() > 1) dollarChildObjects.erase(dollarChildObjects.begin() + 1);
}

// Lets sideways movement run down the chain: each link eases toward the offset of the one ahead,
// which has already moved this frame. With t = 0.1, the engine at offset 1 and the links at 0, the
// first goes to 0.1 and the second to 0.01, so the tail trails behind.
void ZefaPlayerController::FollowDollarEngine()
{
    const float t = std::clamp(world().time.deltaTime * 6.2f, 0.0f, 1.0f);
    engine::SplineFollower* ahead = FollowerOf(dollarRollEngine);
    for (auto& link : dollarChildObjects)
    {
        engine::SplineFollower* f = FollowerOf(link);
        if (f && ahead) f->motion.offset += (ahead->motion.offset - f->motion.offset) * t;
        // A link without a follower is passed over, and the next one chases the last that had one.
        // Without an engine follower, the first link that has one keeps its offset and leads the
        // rest.
        if (f) ahead = f;
    }
}

// Ends the game with 0 once no active link remains. The remaining links stop travelling and the
// rotators on their direct children stop spinning before the result is requested.
void ZefaPlayerController::CheckFinished()
{
    if (!dollarChildObjectsActive.empty()) return;
    for (auto& link : dollarChildObjects)
    {
        if (!link) continue;
        if (auto* f = FollowerOf(link)) f->follow = false;
        for (engine::Transform* child : link->transform()->children())
            if (auto* rotator = child->gameObject()->GetComponent<IConstantRotator>())
                rotator->SetRotationSpeedX(0.0f);
    }
    if (dollarCountText) dollarCountText->text = "";
    if (_gameManager) _gameManager->RequestGameOver(0);
}

// Fields and operations are bound by their text names, so renaming a string breaks whatever data
// or events refer to it. The name GetWell is bound to StartGetWell; the other operations carry
// their method's name.
void ZefaPlayerController::Register(engine::TypeRegistry& r)
{
    r.Component<ZefaPlayerController>("ZefaPlayerController")
        .Field("_physicsBody", &ZefaPlayerController::_physicsBody)
        .Field("ragdollMaster", &ZefaPlayerController::ragdollMaster)
        .Field("ragdollBehaviour", &ZefaPlayerController::ragdollBehaviour)
        .Field("fullBodyIK", &ZefaPlayerController::fullBodyIK)
        .Field("x1X2Spear", &ZefaPlayerController::x1X2Spear)
        .Field("dollarChildObjects", &ZefaPlayerController::dollarChildObjects)
        .Field("dollarRollEngine", &ZefaPlayerController::dollarRollEngine)
        .Field("snakeFollow", &ZefaPlayerController::snakeFollow)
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
}
} // namespace game
