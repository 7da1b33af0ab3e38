// The runtime record of one stage, built by the level start from the stage's root.
#pragma once
#include "engine/GameObject.h"
#include "game/level/CamSetup.h"
#include "game/level/StaticZombie.h"
#include <vector>

namespace game
{
class EventingScript;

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
} // namespace game
