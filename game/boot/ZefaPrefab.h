// The persistent root: lives for the whole run and carries what every scene needs.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/boot/GameConfig.h"
#include "game/boot/GameDatas.h"
#include <memory>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class Black;
class QualityManager;
class VibrationController;

class ZefaPrefab : public engine::Component
{
public:
    /// Levels completed in this run.
    int32_t levelFinished = 0;
    /// 1-based index of the level being played.
    int32_t currentLevelInd = 0;
    /// Stage to start the next level at (set by a continue, consumed at level start).
    int32_t currentStage = 0;
    bool slowMotionEffect = false;
    /// The coming level load retries the same level.
    bool restartLevel = false;
    /// Failures of the current level in a row.
    int32_t levelRestartCount = 0;
    std::shared_ptr<GameDatas> gameData;
    std::shared_ptr<GameConfig> gameConfig;
    engine::Ref<engine::GameObject> gameUI;
    engine::Ref<QualityManager> qualityManager;
    engine::Ref<Black> black;
    /// The haptics front end, taken from this object on creation.
    engine::Ref<VibrationController> vibrationController;

    void Awake() override;

    static void Register(engine::TypeRegistry& r);
};

enum class SceneNames : int32_t
{
    Level = 0,
};
} // namespace game
