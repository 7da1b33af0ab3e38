/*
 * Runs one zombie through the states held in `_zombieState`, from idle through the chase to the
 * catch and the smash. Awake gathers skins and companion components; Start then settles a Random
 * mechanism, joins the manager's zombie list, resets the state and picks a skin. Update turns an
 * idle zombie to Following once the player is near, and tests a Follow zombie for the catch, which
 * stops the player and sets Hit. Many registered operations read or change the same state, so a
 * call that comes in the wrong state may do nothing. The armour methods hide worn pieces and leave
 * loose ones in the world.
 */
#include "game/enemies/ZombieController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMeshPath.h"
#include "game/enemies/Flicker.h"
#include "game/enemies/ZombieDamageController.h"
#include "game/level/DeactivateMe.h"
#include "game/level/EventingScript.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"
#include "game/ui/CoinHit.h"
#include <cmath>
#include <limits>

namespace game
{
namespace
{
// A missing holder gives an empty list, which the skin code takes as nothing to show. The list is
// a snapshot: children added later are not in it.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(engine::Transform* holder)
{
    std::vector<engine::Ref<engine::GameObject>> out;
    if (!holder) return out;
    for (engine::Transform* child : holder->children())
        out.emplace_back(child->gameObject());
    return out;
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown)
{
    for (const auto& go : objects)
        if (go) go->SetActive(shown);
}

/// Hides or shows a piece and leaves it in the world where it is.
void Detach(engine::GameObject* piece, bool shown)
{
    if (!piece) return;
    piece->SetActive(shown);
    piece->transform()->SetParent(nullptr, true);
}
} // namespace

// The skin lists have to be filled here, before Start calls SetZombieSkin, which draws its indices
// from their sizes. Companion components may be absent, so `_damageController` is tested before
// use.
void ZombieController::Awake()
{
    _gamePlayManager = world().FindObjectOfType<GameManager>();
    _zombiSkins = ChildrenOf(_zombiSkinsHolder.Get());
    _zombiHitSkins = ChildrenOf(_zombiHitSkinsHolder.Get());
    _zombiBossSkins = ChildrenOf(_zombiBossSkinsHolder.Get());
    _damageController = GetComponent<ZombieDamageController>();
    _coinHit = GetComponent<CoinHit>();
    _flicker = GetComponent<Flicker>();
    _myTransform = transform();
}

void ZombieController::Start()
{
    // With the upper bound excluded, as OverrideSlot relies on for its index, the draw is 0, 1 or
    // 2: one chance in three for Follow, two for RunAway.
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Random)
        _zombieMechanismBehaviour = world().random.Range(0, 3) == 0 ? ZombieMechanismBehaviour::Follow
                                                                    : ZombieMechanismBehaviour::RunAway;
    if (_gamePlayManager) _gamePlayManager->_allZombies.emplace_back(this);
    ResetZombie();
    SetZombieSkin();
}

// Copies the stage's data for this zombie without moving it. It belongs before Start, which
// settles a Random mechanism and uses `boss` and `_lives` for the skin; a Random set later matches
// neither the Follow nor the RunAway tests.
void ZombieController::Place(const StaticZombie& z, float groundY)
{
    boss = z.boss;
    zombieBehaviour = z.zombieBehaviour;
    _zombieMechanismBehaviour = z.zombieMechanismBehaviour;
    _targetSeeRange = z.targetSeeRange;
    _eventingScripts = z.eventingScripts;
    dontStartMusic = z.dontStartMusic;
    _lives = z.lives;
    _groundYPos = groundY;
    // Both start equal, so `_healthStarted` keeps the full amount while `_health` can go down.
    _health = _healthStarted = z.health;
}

// Brings back the idle state, clears the damage and stands the collider up again. `_health` is
// left as it is.
void ZombieController::ResetZombie()
{
    _zombieState = ZombieState::idle;
    if (_damageController) _damageController->ResetDamage();
    if (_collider) _collider->SetEnabled(true);
    SetCollider(true);
}

// Hides the skins of all three lists, then shows one drawn at random from the ordinary list, for a
// boss too. The hit skin is only chosen here; its index goes to the damage controller.
void ZombieController::SetZombieSkin()
{
    ShowAll(_zombiSkins, false);
    ShowAll(_zombiHitSkins, false);
    ShowAll(_zombiBossSkins, false);
    // A boss has one life per entry in `_lives`: three entries give 3.
    if (boss) _lifeCount = static_cast<int32_t>(_lives.size());
    skinId = world().random.Range(0, static_cast<int>(_zombiSkins.size()));
    hitSkinId = world().random.Range(0, static_cast<int>(_zombiHitSkins.size()));
    // The range test covers an empty list, for which no drawn index is valid: the zombie then
    // shows no skin.
    if (skinId >= 0 && skinId < static_cast<int>(_zombiSkins.size()) && _zombiSkins[skinId])
        _zombiSkins[skinId]->SetActive(true);
    if (_damageController) _damageController->EnableRequiredMarbles(hitSkinId);
    // A boss keeps whatever scale its parent has; the others are put back to 1.
    if (!boss)
        if (engine::Transform* parent = transform()->parent()) parent->SetLocalScale(glm::vec3(1.0f));
}

// Null without a manager or while the manager has no player, so callers must test it.
ZefaPlayerController* ZombieController::Player() const
{
    return _gamePlayManager ? _gamePlayManager->_zefaPlayerController.Get() : nullptr;
}

// Measured on the ground plane: a zombie at (0, 0, 0) and a player at (3, 5, 4) are 5 apart, the
// height ignored. Without a player it returns the largest float, so that ordinary range tests
// fail.
float ZombieController::DistanceToPlayer() const
{
    const ZefaPlayerController* player = Player();
    if (!player) return std::numeric_limits<float>::max();
    const glm::vec3 a = transform()->position();
    const glm::vec3 b = player->transform()->position();
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Acts in two states only. In the others the zombie waits for an operation such as
// SetWalkAnimations to change its state.
void ZombieController::Update()
{
    if (_zombieState == ZombieState::idle)
    {
        if (_gamePlayManager && _gamePlayManager->_playerInput && DistanceToPlayer() <= _targetSeeRange)
            ZombieSawFollow();
    }
    else if (_zombieState == ZombieState::Following &&
             _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow)
        CheckAttackDistanceForEating();
}

void ZombieController::ZombieSawFollow()
{
    if (_animator) _animator->SetTrigger("Run");
    // State and target must both be set before the path is planned: CalculatePathToPlayerFollow
    // returns unless the state is Following and needs `_targetTransform` for its goal.
    _zombieState = ZombieState::Following;
    if (ZefaPlayerController* player = Player()) _targetTransform = player->transform();
    // The run clip is paced by the zombie's ground speed, so a zombie standing still would never reach
    // the clip's path events: the first way is planned here, the clip keeps it current.
    CalculatePathToPlayerFollow();
}

// The catch itself: within `_attackRange` a Following zombie stops the player and changes to Hit.
// Update calls it per frame, and EatPlayer offers it as an operation.
void ZombieController::CheckAttackDistanceForEating()
{
    ZefaPlayerController* player = Player();
    if (!player) return;
    const bool inTransition = _animator && _animator->IsInTransition(0);
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow)
    {
        if (_zombieState != ZombieState::Following || DistanceToPlayer() > _attackRange) return;
        // Leaving Following makes the catch happen once, since Update and the test above both ask
        // for that state. Hit is also the state in which Hit() lets the smash through.
        _zombieState = ZombieState::Hit;
        player->stopCharacter = true;
        player->GotoIdle();
        // A caught runner is held where it was grabbed, not carried on along its path.
        if (player->pathFollower) player->pathFollower->follow = false;
        if (!inTransition && _animator) _animator->SetTrigger("Attack");
    }
    else if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway)
    {
        // Only a zombie in state RunAway acts, and no code puts one there.
        if (_zombieState != ZombieState::RunAway) return;
        player->stopCharacter = true;
        player->GotoIdle();
        if (DistanceToPlayer() <= _attackRange && !inTransition && _animator) _animator->SetTrigger("Attack");
    }
}

// Lets a caller ask for the catch test outside Update. For a zombie already in Hit the test
// returns at once, as the catch has been made.
void ZombieController::EatPlayer()
{
    if (_zombieMechanismBehaviour != ZombieMechanismBehaviour::Follow) return;
    if (_zombieState == ZombieState::Following || _zombieState == ZombieState::Hit)
        CheckAttackDistanceForEating();
}

void ZombieController::Attack()
{
    const bool follows = _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow &&
                         _zombieState == ZombieState::Following;
    const bool runsAway = _zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway &&
                          _zombieState == ZombieState::RunAway;
    // While the animator is still blending between clips the call is dropped, not queued; the
    // caller has to try again.
    if (!(follows || runsAway) || (_animator && _animator->IsInTransition(0))) return;
    if (_animator) _animator->SetTrigger("Attack");
    // With the agent disabled, both path methods return early, so a later path request can't set
    // the zombie moving during the attack.
    if (_agent) _agent->SetEnabled(false);
}

// Turns the zombie to its target and tells the player from which side it is being eaten. Running
// coroutines are stopped first, even when the checks below then end the call.
void ZombieController::AttackState()
{
    StopAllCoroutines();
    ZefaPlayerController* player = Player();
    const bool targetIsPlayer = player && _targetTransform.Get() == player->transform();
    // A dead zombie can't begin eating the player, nor can a player die twice; the state stays as
    // it was.
    if (targetIsPlayer && (dead() || player->_death)) return;
    _zombieState = ZombieState::Attack;
    engine::Transform* target = _targetTransform.Get();
    if (!target) return;
    transform()->LookAt(target->position(), glm::vec3(0, 1, 0));
    // Signed angle about world up from (zombie - target) to the target's forward.
    glm::vec3 from = transform()->position() - target->position();
    // With the target at the origin facing (0, 0, 1), a zombie at (0, 0, 2) gives 0, one at (2, 0,
    // 0) gives -90, one at (-2, 0, 0) gives 90 and one straight behind gives 180.
    glm::vec3 to = target->forward();
    from.y = 0.0f;
    to.y = 0.0f;
    float angle = 0.0f;
    // Once flattened, either vector can be near zero, for instance with the zombie right above its
    // target. Normalising it would give NaN, so the angle stays 0.
    if (glm::length(from) > 1e-6f && glm::length(to) > 1e-6f)
    {
        from = glm::normalize(from);
        to = glm::normalize(to);
        // Rounding can push the dot product of two unit vectors just past 1, where acos returns
        // NaN; hence the clamp.
        const float unsignedAngle = glm::degrees(std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f)));
        angle = glm::cross(from, to).y < 0.0f ? -unsignedAngle : unsignedAngle;
    }
    if (player) player->ZombieEating(angle);
}

// Lands the blow of a catch. Moving on to Dancing before PlayerSmash means a repeated call finds
// another state and the player is smashed once per catch.
void ZombieController::Hit()
{
    world().log.Log("Hittt");
    if (_zombieState != ZombieState::Hit) return;
    _zombieState = ZombieState::Dancing;
    if (ZefaPlayerController* player = Player()) player->PlayerSmash();
}

void ZombieController::HitEnd()
{
    if (_animator) _animator->SetFloat("Speed", 1.5f);
}

// Sets Hit without testing range or player, after which the next call to Hit() goes through.
void ZombieController::HitState()
{
    _zombieState = ZombieState::Hit;
}

// Also undoes EatCollider by raising the collider to its full height.
void ZombieController::StandingState()
{
    _zombieState = ZombieState::Standing;
    SetCollider(true);
}

void ZombieController::EatCollider()
{
    SetCollider(false);
}

// Centre and height change together so the foot stays at local y = 0: standing spans 1 - 1 = 0 to
// 1 + 1 = 2, lowered spans 0.5 - 0.5 = 0 to 0.5 + 0.5 = 1.
void ZombieController::SetCollider(bool standing)
{
    if (!_collider) return;
    _collider->center = standing ? glm::vec3(0, 1, 0) : glm::vec3(0, 0.5f, 0);
    _collider->height = standing ? 2.0f : 1.0f;
}

// Makes the player the target again and notes the distance; it compares no candidates. An
// attacking or dead zombie keeps the target it has.
void ZombieController::CheckCloserEnemy()
{
    if (_zombieMechanismBehaviour != ZombieMechanismBehaviour::Follow) return;
    if (_zombieState == ZombieState::Attack || dead()) return;
    ZefaPlayerController* player = Player();
    if (!player) return;
    _targetDistance = DistanceToPlayer();
    _targetTransform = player->transform();
}

// Callers must have checked `_agent`, which is used here untested. A complete path is handed over
// ready-made; for a partial or failed one the agent gets the bare point and does its own search.
void ZombieController::PathTo(glm::vec3 point)
{
    engine::NavMeshPath path;
    _agent->CalculatePath(point, path);
    if (path.status == engine::NavMeshPathStatus::PathComplete)
        _agent->SetPath(path);
    else
        _agent->SetDestination(point);
}

// Replans by mechanism and state together, so a zombie whose state doesn't fit its mechanism keeps
// its present path.
void ZombieController::CalculatePathToPlayer()
{
    if (!_agent || !_agent->enabled()) return;
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow &&
        _zombieState == ZombieState::Following)
    {
        if (_targetTransform) PathTo(_targetTransform->position());
    }
    else if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway &&
             _zombieState == ZombieState::RunAway)
    {
        ZefaPlayerController* player = Player();
        if (!player) return;
        const glm::vec3 me = transform()->position();
        PathTo(me + (me - player->transform()->position()));
    }
}

// Looks at the state and not the mechanism, so it also plans for a RunAway zombie that
// ZombieSawFollow has put into Following.
void ZombieController::CalculatePathToPlayerFollow()
{
    if (!_agent || !_agent->enabled() || _zombieState != ZombieState::Following) return;
    if (_targetTransform) PathTo(_targetTransform->position());
}

// Puts a random clip from `pool` into the animator's named slot. An empty pool leaves the slot
// alone and must be caught before the draw, because `pool[pick]` has no range check.
void ZombieController::OverrideSlot(const std::vector<std::shared_ptr<engine::AnimationClip>>& pool,
                                    const std::string& slot)
{
    if (!_animator || pool.empty()) return;
    const auto pick = static_cast<std::size_t>(world().random.Range(0, static_cast<int>(pool.size())));
    _animator->OverrideClip(slot, pool[pick]);
}

// Back in idle, the zombie is again watched by Update for a player in sight. The death test keeps
// a late call from waking a dead one.
void ZombieController::SetIdleAnimations(std::string name)
{
    if (dead()) return;
    _zombieState = ZombieState::idle;
    OverrideSlot(_idleAnimationClips, name);
}

void ZombieController::SetWalkAnimations(std::string name)
{
    if (dead()) return;
    // Sets the state without choosing a target: path planning waits until ZombieSawFollow or
    // CheckCloserEnemy has set `_targetTransform`.
    _zombieState = ZombieState::Following;
    if (_animator) _animator->SetBool("Down", false);
    OverrideSlot(_walkAnimationClips, name);
    // `running` always triggers the run, `random` does so on a draw of 0 out of 0 and 1, about
    // half the time, and other behaviours go on walking.
    bool run = zombieBehaviour == ZombieBehaviour::running;
    if (zombieBehaviour == ZombieBehaviour::random) run = world().random.Range(0, 2) == 0;
    if (run && _animator) _animator->SetTrigger("Run");
}

// Unlike the idle and walk versions, this changes the clip and leaves the state alone.
void ZombieController::SetRunAnimations(std::string name)
{
    if (dead()) return;
    OverrideSlot(_runAnimationClips, name);
}

// In Wander, Update neither looks for the player nor tests for a catch, until another operation
// changes the state.
void ZombieController::CancelGroke()
{
    _zombieState = ZombieState::Wander;
    if (_animator) _animator->Play("WalkA", 0, 0.0f);
}

// Stores the value as given; the draw that settles Random is made in Start and not repeated here.
void ZombieController::UpdateZombieMechanismBehaviour(ZombieMechanismBehaviour m)
{
    _zombieMechanismBehaviour = m;
}

void ZombieController::OnUnpinned()
{
    world().log.Log("unpinned");
}

// A wall tagged WallCollider is switched off as a whole object by the first zombie to touch it, so
// it no longer stops others either. Other contacts are ignored.
void ZombieController::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject()->CompareTag("WallCollider")) return;
    world().log.Log("WallCollider");
    other.gameObject()->SetActive(false);
}

void ZombieController::DropFirstArmour()
{
    const std::vector<engine::Ref<engine::GameObject>>* skinned[] = {
        &headArmorsSkinned,     &leftArmArmorsSkinned,  &rightArmArmorsSkinned,
        &leftFootArmorsSkinned, &righFootArmorsSkinned, &bodyArmorsSkinned};
    const std::vector<engine::Ref<engine::GameObject>>* loose[] = {&headArmorsMesh,     &leftArmArmorsMesh,
                                                                   &rightArmArmorsMesh, &leftFootArmorsMesh,
                                                                   &righFootArmorsMesh, &bodyArmorsMesh};
    // One index serves both tables, so they must list the six regions in the same order and keep
    // this length.
    for (int region = 0; region < 6; ++region)
    {
        // The right foot's drawn pieces all go at once; every other region loses its first piece.
        if (skinned[region] == &righFootArmorsSkinned)
            for (const auto& piece : righFootArmorsSkinned)
                Detach(piece.Get(), false);
        else if (!skinned[region]->empty())
            Detach(skinned[region]->front().Get(), false);
        // Done apart from the worn piece: a region without loose pieces just loses its worn one.
        // The lists keep their entries, so DropAllArmour still walks over pieces dropped here.
        if (!loose[region]->empty()) Detach(loose[region]->front().Get(), true);
    }
}

// Goes through the regions as pairs, worn list first and loose list second: the worn pieces are
// hidden, the loose ones shown where they are. Empty entries are skipped by Detach.
void ZombieController::DropAllArmour()
{
    const std::vector<engine::Ref<engine::GameObject>>* pairs[][2] = {
        {&headArmorsSkinned, &headArmorsMesh},         {&leftArmArmorsSkinned, &leftArmArmorsMesh},
        {&rightArmArmorsSkinned, &rightArmArmorsMesh}, {&leftFootArmorsSkinned, &leftFootArmorsMesh},
        {&righFootArmorsSkinned, &righFootArmorsMesh}, {&bodyArmorsSkinned, &bodyArmorsMesh}};
    for (auto& pair : pairs)
    {
        for (const auto& piece : *pair[0])
            Detach(piece.Get(), false);
        for (const auto& piece : *pair[1])
            Detach(piece.Get(), true);
    }
}

// The skin holders are registered, but not the lists Awake builds from them. The operations can be
// called by name at any moment, so tests of state and death belong inside the methods, not with
// their callers.
void ZombieController::Register(engine::TypeRegistry& r)
{
    r.Component<ZombieController>("ZombieController")
        .Field("boss", &ZombieController::boss)
        .Field("_eventingScripts", &ZombieController::_eventingScripts)
        .Field("_zombieState", &ZombieController::_zombieState)
        .Field("zombieBehaviour", &ZombieController::zombieBehaviour)
        .Field("_zombieMechanismBehaviour", &ZombieController::_zombieMechanismBehaviour)
        .Field("_zombiSkinsHolder", &ZombieController::_zombiSkinsHolder)
        .Field("_zombiHitSkinsHolder", &ZombieController::_zombiHitSkinsHolder)
        .Field("_zombiBossSkinsHolder", &ZombieController::_zombiBossSkinsHolder)
        .Field("_collider", &ZombieController::_collider)
        .Field("_animator", &ZombieController::_animator)
        .Field("_idleAnimationClips", &ZombieController::_idleAnimationClips)
        .Field("_walkAnimationClips", &ZombieController::_walkAnimationClips)
        .Field("_runAnimationClips", &ZombieController::_runAnimationClips)
        .Field("_agent", &ZombieController::_agent)
        .Field("deactivateMe", &ZombieController::deactivateMe)
        .Field("deactivateDelay", &ZombieController::deactivateDelay)
        .Field("dontStartMusic", &ZombieController::dontStartMusic)
        .Field("_targetSeeRange", &ZombieController::_targetSeeRange)
        .Field("_attackRange", &ZombieController::_attackRange)
        .Field("_health", &ZombieController::_health)
        .Field("_headPart", &ZombieController::_headPart)
        .Field("headArmorsSkinned", &ZombieController::headArmorsSkinned)
        .Field("leftArmArmorsSkinned", &ZombieController::leftArmArmorsSkinned)
        .Field("rightArmArmorsSkinned", &ZombieController::rightArmArmorsSkinned)
        .Field("leftFootArmorsSkinned", &ZombieController::leftFootArmorsSkinned)
        .Field("righFootArmorsSkinned", &ZombieController::righFootArmorsSkinned)
        .Field("bodyArmorsSkinned", &ZombieController::bodyArmorsSkinned)
        .Field("headArmorsMesh", &ZombieController::headArmorsMesh)
        .Field("leftArmArmorsMesh", &ZombieController::leftArmArmorsMesh)
        .Field("rightArmArmorsMesh", &ZombieController::rightArmArmorsMesh)
        .Field("leftFootArmorsMesh", &ZombieController::leftFootArmorsMesh)
        .Field("righFootArmorsMesh", &ZombieController::righFootArmorsMesh)
        .Field("bodyArmorsMesh", &ZombieController::bodyArmorsMesh)
        .Op("SetIdleAnimations", &ZombieController::SetIdleAnimations)
        .Op("SetWalkAnimations", &ZombieController::SetWalkAnimations)
        .Op("SetRunAnimations", &ZombieController::SetRunAnimations)
        .Op("StandingState", &ZombieController::StandingState)
        .Op("HitState", &ZombieController::HitState)
        .Op("AttackState", &ZombieController::AttackState)
        .Op("Hit", &ZombieController::Hit)
        .Op("HitEnd", &ZombieController::HitEnd)
        .Op("Attack", &ZombieController::Attack)
        .Op("EatPlayer", &ZombieController::EatPlayer)
        .Op("EatCollider", &ZombieController::EatCollider)
        .Op("Eat", &ZombieController::Eat)
        .Op("PlaySFX", &ZombieController::PlaySFX)
        .Op("CheckCloserEnemy", &ZombieController::CheckCloserEnemy)
        .Op("CalculatePathToPlayer", &ZombieController::CalculatePathToPlayer)
        .Op("CalculatePathToPlayerFollow", &ZombieController::CalculatePathToPlayerFollow)
        .Op("CancelGroke", &ZombieController::CancelGroke)
        .Op("UpdateZombieMechanismBehaviour", &ZombieController::UpdateZombieMechanismBehaviour)
        .Op("Blow", &ZombieController::Blow)
        .Op("Death", &ZombieController::Death)
        .Op("DieWithPainter", &ZombieController::DieWithPainter)
        .Op("DieWithVacuum", &ZombieController::DieWithVacuum)
        .Op("OnUnpinned", &ZombieController::OnUnpinned);
}
} // namespace game
