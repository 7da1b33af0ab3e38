// Stage event scripts: designer-authored lists of objects to show and hide, animation triggers and
// ready-made actions on the player, camera, sliding sections, gate game, sound and haptics.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/level/Partners.h"
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

struct PlayAnimator
{
    engine::Ref<engine::Animator> animator;
    std::string animTrigger;

    static void Register(engine::TypeRegistry& r);
};

struct SetAnimatorSpeed
{
    engine::Ref<engine::Animator> animator;
    float speed = 1.0f;

    static void Register(engine::TypeRegistry& r);
};

/// The script record. Fields documented as inert are authored content that executing does not act on.
struct Eventing
{
    std::vector<engine::Ref<engine::GameObject>> activateObjects;
    std::vector<engine::Ref<engine::GameObject>> deactivateObjects;
    std::vector<PlayAnimator> playAnimators;
    std::vector<SetAnimatorSpeed> setAnimatorSpeeds;
    bool endStage = false;
    bool stopPlayer = false;
    bool fallPlayer = false;
    bool jumpPlayer = false;
    bool shockPlayer = false;
    bool crouchPlayer = false;
    bool standPlayer = false;
    bool dontShoot = false;
    bool canShoot = false;
    bool enterFPSMode = false;
    bool exitFPSMode = false;
    float slowMotionEffect = 0.0f;
    bool endSlowMotionEffect = false;
    bool thereInNoiseFalse = false;
    bool startx1x2Game = false;
    bool releaseX1X2Arrow = false;
    bool goToPainting = false;
    bool makeFormation = false;
    bool startSliding = false;
    bool startSlidingFinish = false;
    bool endSliding = false;
    engine::Ref<engine::Transform> playerGrabPosition;
    engine::Ref<ISliderSection> sliderManager;
    bool endSlidingFinish = false;
    engine::Ref<ISliderSection> sliderManagerFinish;
    bool changeFogOffset = false;
    float fogOffset = 0.0f;
    engine::Ref<engine::Component> fogFollowScript;
    bool startWalkingOnBridge = false;
    bool stopWalkingOnBridge = false;
    bool changeSplineSpeed = false;
    float splineSpeed = 0.0f;
    bool changeSplineFollow = false;
    float followDistance = 0.0f;

    static void Register(engine::TypeRegistry& r);
};

class EventingScript : public engine::Component
{
  public:
    Eventing eventing;
    engine::Ref<GameManager> _gameManager;

    /// Stores the orchestrator and hides every object of activateObjects.
    void SetupE(GameManager* gpm);
    /// Performs the script, all steps in their fixed order, in one frame.
    void ExecuteEvents();

    static void Register(engine::TypeRegistry& r);

  private:
    /// The stage components beside the script: shake, haptic, sound, cut scene, each when present.
    void RunSiblingComponents();
};
} // namespace game
