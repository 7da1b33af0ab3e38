// The level description on the root of every level template.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/spline/SplineComputer.h"
#include "game/level/StageZefa.h"
#include <memory>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class Atmosphere : int32_t
{
    Day = 0,
    Cloudy = 1,
    Night = 2,
    Winter = 3,
};

class LevelManagerSimple : public engine::Component
{
  public:
    /// The level brings in and sets up the player character.
    bool hasPlayer = false;
    Atmosphere atmosphere = Atmosphere::Day;
    /// Index of the current stage in `stages`.
    int32_t stageIndex = 0;
    /// Built at level start, one per entry of `levelStages`.
    std::vector<StageZefa> stages;
    /// Stage roots in play order; each carries a StageSetupSimple.
    std::vector<engine::Ref<engine::GameObject>> levelStages;
    float fogOffset = 0.0f;
    float countDownTimer = 0.0f;
    float countDownTimerDecrease = 0.0f;
    engine::Ref<engine::GameObject> finalCameraPositionHolder;
    engine::Ref<engine::GameObject> normalCameraPositionKeeper;
    engine::Ref<engine::GameObject> cameraStartPositionKeeper;
    float objectSpawnPositionZ = 55.0f;
    /// Its float "_Rate" blinks for the whole level.
    std::shared_ptr<engine::Material> material;
    /// Copied into the brain's default blend before every camera switch.
    engine::CameraBlendDefinition someCustomBlend;
    engine::Ref<engine::VirtualCamera> gameCam;
    engine::Ref<engine::VirtualCamera> gameCam2X;
    engine::Ref<engine::VirtualCamera> onSuccessCam;
    engine::Ref<engine::VirtualCamera> onFailCam;
    engine::Ref<engine::VirtualCamera> x1x2Cam;
    engine::Ref<engine::CameraBrain> myBrain;
    std::vector<engine::Ref<engine::GameObject>> hands;
    engine::Ref<engine::GameObject> followCamObject;
    engine::Ref<engine::GameObject> followTextObject;
    std::vector<engine::Ref<engine::GameObject>> levels;
    std::vector<engine::Ref<engine::SplineComputer>> levelSplines;
    std::vector<engine::Ref<engine::GameObject>> levelConfetties;
    std::vector<engine::Ref<engine::GameObject>> finishObjects;
    std::vector<engine::Ref<engine::GameObject>> finishObjectsArc;
    /// When true, completing this level does not advance the stored level counter.
    bool dontIncreaseLevelId = true;

    /// Copies the custom blend into the brain, then hides `from` and shows `to` (either may be absent).
    void SwitchCamera(const engine::Ref<engine::VirtualCamera>& from,
                      const engine::Ref<engine::VirtualCamera>& to);

    /// Registers Atmosphere and LevelManagerSimple.
    static void Register(engine::TypeRegistry& r);
};

/// Shows or hides the object of a virtual camera when it is set.
void SetCameraActive(const engine::Ref<engine::VirtualCamera>& cam, bool active);
} // namespace game
