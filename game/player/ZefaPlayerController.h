// The player character's controller: set-up, animation operations, trigger zones, cameras, the
// trailing chain, and the defeat, fall and victory sequences.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ik/IK.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/TextMesh3D.h"
#include "engine/spline/SplineFollower.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
class SnakeFollow;

class ZefaPlayerController : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Rigidbody> _physicsBody;
    /// The camera zone the character is in; null when none.
    engine::Ref<engine::GameObject> _camControllerTrigger;
    engine::Ref<engine::Transform> _myTransform;
    /// The per-frame update runs only while true.
    bool run = false;
    /// While true the steering writes 0 to the animator float "Y".
    bool stopCharacter = false;
    bool gameWillEnd = false;
    bool gameWillFail = false;
    engine::Ref<engine::Transform> _mainCameraTransform;
    bool touchedWater = false;
    engine::Ref<engine::ActiveRagdoll> ragdollMaster;
    engine::Ref<engine::PuppetBehaviour> ragdollBehaviour;
    engine::Ref<engine::FullBodyIK> fullBodyIK;
    engine::Ref<engine::Animator> _ANIMATOR;
    bool unpinned = false;
    bool gameEnded = false;
    engine::Ref<engine::GameObject> x1X2Spear;
    bool _death = false;
    std::vector<engine::Ref<engine::GameObject>> dollarChildObjects;
    std::vector<engine::Ref<engine::GameObject>> dollarChildObjectsActive;
    engine::Ref<engine::GameObject> dollarRollEngine;
    /// The money-roll chain whose segments are this character's links, when the level has one.
    engine::Ref<SnakeFollow> snakeFollow;
    /// Index of the link the next activation switches on; kept within 0 to 49.
    int32_t activeBodyPartId = 0;
    engine::Ref<engine::TextMesh3D> dollarCountText;
    /// Carries the character along the level path.
    engine::Ref<engine::SplineFollower> pathFollower;

    /// Prepares the character at level start (the orchestrator calls it).
    void Setup();
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Animation operations.
    void GotoRunning();
    void GotoIdle();
    void Dance();
    void Run(float speed);
    void Stop() {}
    void HandClose();
    void HandOpen();
    void SignClose(int signTypeId);
    void SignOpen();
    void ResetValues();
    void StartSpeech();
    void ZombieEating(float angle) {}
    void PlayerJump() {}

    // Cut scenes and cameras.
    void CutSceneEnter();
    void CutSceneExit();
    void OpenFailCam();
    void OpenX1X2Cam();
    void OpenSuccessCam();

    // The trailing chain.
    void ActivateBodyPart(bool follow);
    void ActivateOneChild(bool follow);
    engine::Routine WaitFOrSplineIE();
    void UpdateQueue(bool increase);
    engine::Routine UpdateQueueIE(engine::Ref<engine::GameObject> child, int i,
                                  engine::Ref<engine::GameObject> previousChild,
                                  engine::Ref<engine::GameObject> activeFirst);
    engine::Routine UpdateQueue2IE(engine::Ref<engine::GameObject> child, int i,
                                   engine::Ref<engine::GameObject> previousChild,
                                   engine::Ref<engine::GameObject> activeFirst);
    engine::Routine SetSpeedIE(float speed);
    void DeactivateBodyPart();
    void DeactivateOneChild();
    void DetachBodyPart();
    void FollowDollarEngine();
    void CheckFinished();

    // Defeat, falls and victory.
    void PlayerSmash();
    void PlayerFall(float moveForwardSpeedDividerLocal);
    void PlayerDeath(bool stopPlayer);
    void WaterTouched();
    void OnUnpinned();
    void PlayerFallFinal();
    void PlayerEndedSuccess();
    engine::Routine GetWell();
    void StartGetWell();

    static void Register(engine::TypeRegistry& r);

  private:
    void Unpin();
    void SetAnimatorEnabled();
    engine::Routine WaterFallIE();
    engine::Routine PlayerFallIE();
    engine::Routine PlayerFallFinalIE();
    engine::SplineFollower* FollowerOf(const engine::Ref<engine::GameObject>& link) const;
};
} // namespace game
