// A zombie of a stage: idles until it sees the runner, chases it, catches and eats it, takes hits,
// blows up and dies, with its skins, armour and the level's zombie bookkeeping.
#pragma once
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/ZombieState.h"
#include "game/level/StaticZombie.h"
#include "game/level/ZombieBehaviour.h"
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class CoinHit;
class DeactivateMe;
class EventingScript;
class Flicker;
class GameManager;
class ZefaPlayerController;
class ZombieDamageController;

class ZombieController : public engine::Component
{
  public:
    engine::Ref<GameManager> _gamePlayManager;
    bool boss = false;
    /// Run, in order, when the zombie dies through Death.
    std::vector<engine::Ref<EventingScript>> _eventingScripts;
    ZombieState _zombieState = ZombieState::idle;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    /// Random is settled on the first frame.
    ZombieMechanismBehaviour _zombieMechanismBehaviour = ZombieMechanismBehaviour::Follow;
    /// Direct children are the skins; one of each is shown.
    engine::Ref<engine::Transform> _zombiSkinsHolder;
    std::vector<engine::Ref<engine::GameObject>> _zombiSkins;
    engine::Ref<engine::Transform> _zombiHitSkinsHolder;
    std::vector<engine::Ref<engine::GameObject>> _zombiHitSkins;
    engine::Ref<engine::Transform> _zombiBossSkinsHolder;
    std::vector<engine::Ref<engine::GameObject>> _zombiBossSkins;
    engine::Ref<engine::CapsuleCollider> _collider;
    engine::Ref<engine::Animator> _animator;
    /// Clip pools; a clip-slot operation puts a random one of them into the named slot (a state).
    std::vector<std::shared_ptr<engine::AnimationClip>> _idleAnimationClips;
    std::vector<std::shared_ptr<engine::AnimationClip>> _walkAnimationClips;
    std::vector<std::shared_ptr<engine::AnimationClip>> _runAnimationClips;
    /// Optional: every path step does nothing without one.
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<ZombieDamageController> _damageController;
    engine::Ref<DeactivateMe> deactivateMe;
    /// Seconds from Death to deactivation.
    float deactivateDelay = 3.0f;
    engine::Ref<engine::Transform> _targetTransform;
    /// Horizontal metres to the player, as CheckCloserEnemy last measured.
    float _targetDistance = 0.0f;
    bool dontStartMusic = false;
    /// Horizontal metres within which the zombie sees the player.
    float _targetSeeRange = 0.0f;
    /// Horizontal metres within which it attacks.
    float _attackRange = 1.5f;
    float _groundYPos = 0.0f;
    float _health = 100.0f;
    float _healthStarted = 0.0f;
    std::vector<BossZombieLives> _lives;
    int32_t _lifeCount = 0;
    engine::Ref<engine::Transform> _myTransform;
    engine::Ref<CoinHit> _coinHit;
    int32_t skinId = 0;
    int32_t hitSkinId = 0;
    engine::Ref<Flicker> _flicker;
    /// Swells on head hits.
    engine::Ref<engine::GameObject> _headPart;
    // Armour per body region: pieces drawn on the body, and loose copies that drop into the world.
    std::vector<engine::Ref<engine::GameObject>> headArmorsSkinned, leftArmArmorsSkinned,
        rightArmArmorsSkinned, leftFootArmorsSkinned, righFootArmorsSkinned, bodyArmorsSkinned;
    std::vector<engine::Ref<engine::GameObject>> headArmorsMesh, leftArmArmorsMesh, rightArmArmorsMesh,
        leftFootArmorsMesh, righFootArmorsMesh, bodyArmorsMesh;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Copies a stage placement into the controller (the stage setup's part of the zombie).
    void Place(const StaticZombie& placement, float groundY);
    void SetZombieSkin();
    void ResetZombie();

    // Clip slots and states, called by the zombie's animation events.
    void SetIdleAnimations(std::string name);
    void SetWalkAnimations(std::string name);
    void SetRunAnimations(std::string name);
    void StandingState();
    void HitState();
    void AttackState();
    void Hit();
    void HitEnd();
    void Attack();
    void EatPlayer();
    void EatCollider();
    void Eat() {}
    void PlaySFX(int id) { (void)id; }
    void CheckCloserEnemy();
    void CalculatePathToPlayer();
    void CalculatePathToPlayerFollow();
    void CancelGroke();
    void UpdateZombieMechanismBehaviour(ZombieMechanismBehaviour m);
    void OnUnpinned();

    // Damage and deaths, called by the stage's traps and weapons.
    void GetHitNew(float damage, TargetBodyPart bodyPart);
    void Blow(bool player);
    void Death(bool player);
    void DieWithPainter();
    void DieWithVacuum();

    bool dead() const { return _zombieState == ZombieState::Death; }
    /// Horizontal (x, z) metres to the player; a very large number without one.
    float DistanceToPlayer() const;

    static void Register(engine::TypeRegistry& r);

  private:
    ZefaPlayerController* Player() const;
    void ZombieSawFollow();
    void CheckAttackDistanceForEating();
    void PathTo(glm::vec3 point);
    void SetCollider(bool standing);
    void DropFirstArmour();
    void DropAllArmour();
    /// Puts a random clip of `pool` into the animator's slot `slot`.
    void OverrideSlot(const std::vector<std::shared_ptr<engine::AnimationClip>>& pool,
                      const std::string& slot);
};
} // namespace game
