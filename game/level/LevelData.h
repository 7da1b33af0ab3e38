// Records and small components that describe a level: camera settings, zombie placements, stages.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include <glm/glm.hpp>
#include <vector>

namespace game
{
class EventingScript;

/// Camera settings carried by camera zones and by the camera follower's defaults.
struct CamSetup
{
    float camDamp = 0.0f;
    float camHeight = 0.0f;
    float camDistance = 0.0f;
    float camXOffset = 0.0f;
    float camOrbitRotation = 0.0f;
    bool dontMoveX = false;
    float camRotationX = 0.0f;
    float camRotationY = 0.0f;
    bool changeNormalCamFOV = false;
    float normalCamFOV = 0.0f;
    engine::Ref<engine::Transform> stillCam;
    float stillCamFOV = 0.0f;
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    /// Leaving the zone restores the follower's default settings.
    bool setDefaultOnExit = false;
    /// Above 0: leaving such a zone first writes this into the defaults' camDamp.
    float overWriteDefaultCamDamp = 0.0f;
    bool LeftBound = false;
    bool RightBound = false;
    bool TopBound = false;
    bool BottomBound = false;
    glm::vec3 rainOffset{0.0f};
    float rainRotation = 0.0f;
};

enum class ZombieBehaviour : int32_t
{
    random = 0,
    walking = 1,
    running = 2,
};

enum class ZombieMechanismBehaviour : int32_t
{
    Random = 0,
    Follow = 1,
    RunAway = 2,
};

struct BossZombieLives
{
    bool forceSpawnOne = false;
    std::vector<engine::Ref<EventingScript>> eventingScripts;
};

/// Placement of one zombie of a stage.
struct StaticZombie
{
    engine::Ref<engine::GameObject> zombieGO;
    engine::Ref<engine::Component> zombieController;
    engine::Ref<engine::Transform> position;
    bool boss = false;
    std::vector<BossZombieLives> lives;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
    bool dontStartMusic = false;
    bool deactiveOnStart = false;
    float targetSeeRange = 4.0f;
    float health = 50.0f;
    std::vector<engine::Ref<EventingScript>> eventingScripts;
};

/// Holds one zombie placement; the placement spot is the holder's own transform.
class StaticZombieSetup : public engine::Component
{
public:
    StaticZombie staticZombie;
    void Awake() override { staticZombie.position = transform(); }
};

/// Runtime record of one stage, built at level start.
struct StageZefa
{
    int32_t musicType = 0;
    engine::Ref<engine::GameObject> nextStageTrigger;
    CamSetup cameraSetup;
    engine::Ref<engine::Transform> playerPosition;
    bool dontUsePlayerPosition = false;
    float characterSpeed = 0.0f;
    engine::Ref<engine::GameObject> stageObjects;
    engine::Ref<EventingScript> eventing;
    float countDownTimer = 0.0f;
    int32_t successFillRate = 0;
    int32_t gemCount = 0;
    std::vector<StaticZombie> staticZombies;
};

/// On each stage root: the stage's music, its own objects and its end-of-stage script.
class StageSetupSimple : public engine::Component
{
public:
    int32_t musicType = 0;
    engine::Ref<engine::GameObject> stageObjects;
    engine::Ref<EventingScript> eventing;
};

/// On trigger volumes tagged "Cam": the camera values the player hands to the camera follower.
class CamControlTrigger : public engine::Component
{
public:
    CamSetup camSetup;
};

class CameraSetup : public engine::Component
{
public:
    CamSetup camSetup;
};
} // namespace game
