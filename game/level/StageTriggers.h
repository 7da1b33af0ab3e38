// Small components level designers place on stage objects: kill and finish volumes, the make-up
// conveyor's end trigger, cut-scene starters, a signal relay, timed and on-demand activation, markers.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Director.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh3D.h"
#include "game/level/LevelData.h"
#include <memory>
#include <vector>

namespace game
{
class GameManager;
class EventingScript;

enum class TriggerType : int32_t
{
    Input = 0,
    Output = 1,
    Last = 2,
};

class TriggerManager : public engine::Component
{
public:
    TriggerType triggerType = TriggerType::Input;
    engine::Ref<engine::TextMesh3D> modular3DText;
    engine::Ref<engine::Component> m3ModularTextRenderer;
    std::vector<std::shared_ptr<engine::Material>> modular3DTextMaterials;
    engine::Ref<GameManager> _gameManager;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Ends the level: final camera, the make-up character's end, the delayed stage end.
    void EndOperation();

private:
    void SetMaterial(std::size_t index);
};

class CutSceneScript : public engine::Component
{
public:
    engine::Ref<GameManager> _gameManager;
    bool exitCutScene = false;
    engine::Ref<engine::PlayableDirector> cutScene;
    CamSetup camSetup;

    void SetupCS(GameManager* gpm);
    void CutSceneProc();
};

/// Plays the event scripts of its children one by one, on the signals of a cut scene.
class TimeLineEvents : public engine::Component
{
public:
    void Awake() override;
    void ExecuteNextEvent();
    int32_t currentEventInd() const { return _currentEventInd; }

private:
    std::vector<engine::Ref<EventingScript>> _eventingScripts;
    int32_t _currentEventInd = 0;
};

class ActivateObject : public engine::Component
{
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Ref<engine::Animator> animator;
    void Awake() override;
    void ActivateObjects();
};

class DeactivateMe : public engine::Component
{
public:
    void DeactivateMeProc(float delay);

private:
    engine::Routine DeactivateIE(float delay);
};

class ObjectActivatorWithTimer : public engine::Component
{
public:
    engine::Ref<GameManager> _gameManager;
    int32_t activationSecond = 0;
    engine::Ref<engine::Animator> _ANIMATOR;
    void Start() override;
    void Update() override;
    bool activated() const { return _activated; }

private:
    bool _activated = false;
    float _timer = 0.0f;
};

class KillPlayer : public engine::Component
{
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

class FinishCollider : public engine::Component
{
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

class IsActive : public engine::Component
{
public:
    bool isActive = false;
    void Start() override { isActive = true; }
};

class IsFinal : public engine::Component
{
public:
    bool isFinal = false;
};

enum class SideKickSkinType : int32_t
{
    StandartSideKick = 0,
};

class SpawnSideKickSetup : public engine::Component
{
public:
    std::vector<SideKickSkinType> spawnSideKickSkinTypes;
    int32_t sideKickSpawnCount = 0;
    bool sideKicksHasGrenade = false;
};

/// Difficulty tuning asset; nothing reads it at run time.
struct DifficultySetup
{
    int32_t enemyMaxMissChance = 3;
    float damageMultiplayer = 0.5f;
    float enemyMinHealth = 0.0f;
    float enemyMaxHealth = 0.0f;
    int32_t enemyMaxArmourCount = 0;
    int32_t maximumEnemyInScene = 2;
    float zombieMinHealth = 0.0f;
    float zombieMaxHealth = 0.0f;
    int32_t maximumZombieInScene = 2;
};
} // namespace game
