// The zombie's hits and deaths: damage with armour drops, the lethal ragdoll, blow-ups, the stage's
// death bookkeeping and the scripted deaths of the traps.
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/Sfx.h"
#include "game/enemies/Flicker.h"
#include "game/enemies/ZombieController.h"
#include "game/enemies/ZombieDamageController.h"
#include "game/level/DeactivateMe.h"
#include "game/level/EventingScript.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"
#include "game/ui/CoinHit.h"
#include <algorithm>

namespace game
{
namespace
{
// Handed to the flicker by both the lethal hit and DieWithPainter, so one change alters both.
constexpr float kSinkDelay = 1.5f;
// Added to the local scale, not multiplied: a head at scale 1.0 stands at 1.6 after three head
// hits.
constexpr float kHeadSwell = 0.2f;
constexpr float kHeadDamageFactor = 1.5f;
constexpr glm::vec3 kScriptedDirection{0.0f, 0.0f, 1.0f};
} // namespace

// Takes one hit, with head damage raised by half. Starting at 100 health, a 40-point head hit
// costs 60 and leaves 40, so a second one kills, while body hits of 40 need three. Health of
// exactly zero counts as dead. Setting the Death state makes later hits return at once, and a
// later call to Death returns as well.
void ZombieController::GetHitNew(float damage, TargetBodyPart bodyPart)
{
    if (dead()) return;
    if (_coinHit) _coinHit->CoinHitParticle(transform()->position());
    if (bodyPart == TargetBodyPart::Head)
    {
        if (_headPart)
            _headPart->transform()->SetLocalScale(_headPart->transform()->localScale() +
                                                  glm::vec3(kHeadSwell));
        damage *= kHeadDamageFactor;
    }
    _health -= damage;
    if (_health > 0.0f)
    {
        DropFirstArmour();
        return;
    }
    // A lethal hit throws the body and lets it sink away; the stage's death bookkeeping is not run.
    _zombieState = ZombieState::Death;
    if (_animator) _animator->ResetTrigger("Attack");
    if (skinId >= 0 && skinId < static_cast<int>(_zombiSkins.size()) && _zombiSkins[skinId])
        _zombiSkins[skinId]->SetActive(false);
    // Both skin indices are checked against their own list, since the two lists may differ in
    // length.
    if (hitSkinId >= 0 && hitSkinId < static_cast<int>(_zombiHitSkins.size()) && _zombiHitSkins[hitSkinId])
        _zombiHitSkins[hitSkinId]->SetActive(true);
    if (_flicker) _flicker->StartFlicker(kSinkDelay);
    const ZefaPlayerController* player = Player();
    const glm::vec3 p = player ? player->transform()->position() : transform()->position();
    const glm::vec3 z = transform()->position();
    DropAllArmour();
    // The animation has to let go of the body before the ragdoll calls below take it over.
    if (_animator) _animator->SetEnabled(false);
    const float c = _collider ? _collider->center.y : 0.0f;
    if (_damageController)
    {
        // Die bleeds, unpins and kills the ragdoll; DamageNew then adds the throw and, as part
        // breaking is allowed here, knocks the head off.
        _damageController->Die(TargetBodyPart::Head, c, p - z, false, false);
        _damageController->DamageNew(c, false, TargetBodyPart::Head);
    }
}

void ZombieController::Blow(bool player)
{
    if (boss)
    {
        // A boss survives a blast unless its health is 1.5 or less, the cost of 1 point with the
        // head factor. Its sight range widens to 100 metres.
        _targetSeeRange = 100.0f;
        GetHitNew(1.0f, TargetBodyPart::Head);
        return;
    }
    if (player && _coinHit) _coinHit->CoinHitParticle(transform()->position());
    for (const auto& skin : _zombiSkins)
        if (skin) skin->SetActive(false);
    if (_damageController) _damageController->BlowFX();
    Death(player);
}

void ZombieController::Death(bool player)
{
    const bool mechanismDies = _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow ||
                               _zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway;
    // The rest runs once per life, and just for zombies that follow or run away.
    if (!mechanismDies || dead()) return;
    StopAllCoroutines();
    _zombieState = ZombieState::Death;
    GameManager* gm = _gamePlayManager.Get();
    if (gm)
    {
        auto& all = gm->_allZombies;
        all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& z) { return z.Get() == this; }),
                  all.end());
        if (player) gm->UpdateCoinCount();
        engine::GameObject* parent = transform()->parent() ? transform()->parent()->gameObject() : nullptr;
        auto& targets = gm->_stageTargets;
        // The target list holds the zombie's parent object. With no parent nothing may match, or
        // an empty entry would equal null and be erased.
        auto found = std::find_if(targets.begin(), targets.end(),
                                  [&](const auto& t) { return parent && t.Get() == parent; });
        if (found != targets.end()) targets.erase(found);
    }
    // The scripts run when this zombie has left the lists but is still counted in activeZombies.
    for (const auto& script : _eventingScripts)
        if (script) script->ExecuteEvents();
    if (gm)
    {
        gm->activeZombies -= 1;
        if (gm->_makeNoise) gm->_makeNoise->PlaySFX(Sfx::EnemyDeath);
    }
    if (_agent) _agent->SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    if (_animator) _animator->SetEnabled(false);
    for (auto* box : gameObject()->GetComponentsInChildren<engine::BoxCollider>(true))
        box->SetEnabled(false);
    if (deactivateMe) deactivateMe->DeactivateMeProc(deactivateDelay);
    SetEnabled(false);
}

// The body is killed where it stands: the last argument of Die keeps it from being unpinned, so it
// fades with the flicker instead of falling loose.
void ZombieController::DieWithPainter()
{
    if (dead()) return;
    if (_animator)
    {
        _animator->ResetTrigger("Attack");
        _animator->ResetTrigger("ToDown");
        _animator->SetFloat("Speed", 1.0f);
    }
    Death(false);
    if (_flicker) _flicker->StartFlicker(kSinkDelay);
    const float c = _collider ? _collider->center.y : 0.0f;
    if (_damageController) _damageController->Die(TargetBodyPart::Head, c, kScriptedDirection, false, true);
}

// Unlike the painter's death, this one lets Die unpin the body and starts no flicker.
void ZombieController::DieWithVacuum()
{
    if (_animator)
    {
        _animator->ResetTrigger("Attack");
        _animator->ResetTrigger("ToDown");
        _animator->SetFloat("Speed", 1.0f);
    }
    Death(false);
    const float c = _collider ? _collider->center.y : 0.0f;
    if (_damageController) _damageController->Die(TargetBodyPart::Head, c, kScriptedDirection, false, false);
}
} // namespace game
