/*
 * Turns hits and deaths into blood, sound, broken-off parts and a ragdoll throw. A hit goes
 * through DamageNew, which bleeds at the struck place, frees the ragdoll, pushes it and then
 * breaks parts off, while Die kills the ragdoll without pushing it. Blood and blow-up effects
 * belong to the game manager and are shared by the zombies, so Awake must have found it or both
 * stay unseen and the sounds unheard. ResetDamage undoes the shrunken bones and the killed ragdoll
 * before the zombie is used again.
 */
#include "game/enemies/ZombieDamageController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/Sfx.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"

namespace game
{
namespace
{
// The animated bone shrinks almost to nothing, which hides the limb; the physical bone shrinks by
// half.
constexpr float kBrokenBoneScale = 0.01f;
constexpr float kBrokenPhysicalScale = 0.5f;
constexpr glm::vec3 kBrokenPartSpin{0.0f, 5.0f, 5.0f};
constexpr float kBlowHeight = 1.5f;

/// The throw of a hit: most go straight back and up, one in three veers to a side.
glm::vec3 DrawThrowForce(engine::Random& random)
{
    const float r = random.Range(800.0f, 1400.0f);
    // The upper bound is not drawn, so 0 and 1 veer left or right while 2 to 5 go straight. A
    // veering throw trades part of its backward force, 2500 instead of 4000, for a sideways 800 to
    // 1400.
    switch (random.Range(0, 6))
    {
    case 0:
        return {-r, 1500.0f, 2500.0f};
    case 1:
        return {r, 1500.0f, 2500.0f};
    default:
        return {0.0f, 1500.0f, 4000.0f};
    }
}
} // namespace

void ZombieDamageController::Awake()
{
    _gamePlayManager = world().FindObjectOfType<GameManager>();
}

// Gives null for a missing ragdoll or an index outside its list, so callers can pass an unset
// index of -1. The pointer aims into the muscle list and holds until that list is resized.
engine::Muscle* ZombieDamageController::MuscleAt(int index)
{
    if (!ragdollMaster || index < 0 || index >= static_cast<int>(ragdollMaster->muscles.size()))
        return nullptr;
    return &ragdollMaster->muscles[static_cast<std::size_t>(index)];
}

void ZombieDamageController::PlaySfx(int number)
{
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(number);
}

// One blood object serves the hits of the whole level, so a new hit takes it away from the
// previous one.
void ZombieDamageController::BloodFX(glm::vec3 position)
{
    if (!_gamePlayManager) return;
    engine::GameObject* blood = _gamePlayManager->_zombieBloodFX.Get();
    if (!blood) return;
    blood->SetActive(false);
    blood->transform()->SetPosition(position);
    // Shown again at its new spot, so each hit visibly bleeds where it landed.
    blood->SetActive(true);
}

// Scatters the blood a little so repeated hits differ: a yPos of 0.9 bleeds 0.7 to 1.1 above the
// zombie's origin and up to 0.1 to either side.
glm::vec3 ZombieDamageController::BodyBloodPosition(float yPos)
{
    const float a = world().random.Range(-0.1f, 0.1f);
    const float b = world().random.Range(-0.2f, 0.2f);
    return transform()->position() + glm::vec3(a, yPos + b, 0.0f);
}

void ZombieDamageController::Unpin()
{
    if (!ragdollMaster) return;
    ragdollMaster->SetMode(engine::RagdollMode::Active);
    // With a behaviour present, the unpinning goes through its state; the master is unpinned
    // directly just when there is none.
    if (ragdollBehaviour)
        ragdollBehaviour->SetState(engine::PuppetState::Unpinned);
    else
        ragdollMaster->Unpin();
    // Kinematic bodies ignore forces, so without this the throw that follows would move nothing.
    for (engine::Muscle& m : ragdollMaster->muscles)
        if (m.rigidbody) m.rigidbody->isKinematic = false;
}

void ZombieDamageController::UnpinAndThrow(glm::vec3 force)
{
    Unpin();
    if (!ragdollMaster) return;
    // A force for one fixed step on every body, as a blow lands on the whole body at once.
    for (engine::Muscle& m : ragdollMaster->muscles)
        if (m.rigidbody) m.rigidbody->AddForce(force, engine::ForceMode::Force);
}

void ZombieDamageController::DamageNew(float yPos, bool dontBreakParts, TargetBodyPart bodyPart)
{
    const glm::vec3 force = DrawThrowForce(world().random);
    const int part = static_cast<int>(bodyPart);
    // A value outside the enum gets neither blood nor throw, and the switch below breaks nothing
    // for it.
    if (part >= 0 && part <= static_cast<int>(TargetBodyPart::none))
    {
        if (bodyPart == TargetBodyPart::Body || bodyPart == TargetBodyPart::none)
            BloodFX(BodyBloodPosition(yPos));
        else if (bodyPart == TargetBodyPart::Head)
        {
            if (_headJoint) BloodFX(_headJoint->position());
        }
        else
        {
            const auto& joints = bodyPart == TargetBodyPart::LUpArm || bodyPart == TargetBodyPart::LLowArm
                                     ? _leftArmJoints
                                     : _rightArmJoints;
            // Arm lists run from the outside in: index 0 is the lower arm and 1 the upper.
            const std::size_t joint =
                bodyPart == TargetBodyPart::LUpArm || bodyPart == TargetBodyPart::RUpArm ? 1 : 0;
            if (joint < joints.size() && joints[joint]) BloodFX(joints[joint]->position());
        }
        UnpinAndThrow(force);
    }
    // The throw has already happened here; dontBreakParts spares the limbs, not the push.
    if (bodyPart == TargetBodyPart::none || dontBreakParts) return;
    switch (bodyPart)
    {
    case TargetBodyPart::Head:
        BreakBodyPart(_headPart.Get(), _headJoint.Get(), _spineMuscleIndex[0]);
        break;
    case TargetBodyPart::LUpArm:
        // Losing the upper arm takes the lower one along. If the lower arm went earlier, its call
        // does nothing and just the upper part breaks.
        BreakSegment(true, 0);
        BreakSegment(true, 1);
        break;
    case TargetBodyPart::LLowArm:
        BreakSegment(true, 0);
        break;
    case TargetBodyPart::RUpArm:
        BreakSegment(false, 0);
        BreakSegment(false, 1);
        break;
    case TargetBodyPart::RLowArm:
        BreakSegment(false, 0);
        break;
    default:
        break;
    }
}

void ZombieDamageController::BreakSegment(bool left, int segment)
{
    const auto& parts = left ? _leftArmParts : _rightArmParts;
    const auto& joints = left ? _leftArmJoints : _rightArmJoints;
    const auto& muscles = left ? _leftArmMuscleIndex : _rightArmMuscleIndex;
    const auto i = static_cast<std::size_t>(segment);
    // A negative segment becomes a huge index in the cast and is turned away here too.
    if (i >= parts.size() || i >= joints.size()) return;
    BreakBodyPart(parts[i].Get(), joints[i].Get(), muscles[i]);
}

void ZombieDamageController::BreakBodyPart(engine::GameObject* part, engine::Transform* joint,
                                           int muscleIndex)
{
    // An active loose part means this piece is already off, so a second hit on it neither bleeds
    // again here nor moves the piece.
    if (!part || !joint || part->activeSelf()) return;
    part->SetActive(true);
    part->transform()->SetPosition(joint->position());
    if (auto* body = part->GetComponent<engine::Rigidbody>()) body->angularVelocity = kBrokenPartSpin;
    BloodFX(joint->position());
    if (engine::Muscle* m = MuscleAt(muscleIndex))
    {
        if (m->target) m->target->SetLocalScale(glm::vec3(kBrokenBoneScale));
        if (engine::Transform* physical = m->bone()) physical->SetLocalScale(glm::vec3(kBrokenPhysicalScale));
    }
    // The sound waits a second for the piece to fall. It is started per piece, so a whole arm
    // plays it twice.
    StartCoroutine(DropSFXIE());
}

engine::Routine ZombieDamageController::DropSFXIE()
{
    co_await engine::WaitForSeconds(1.0f);
    DropSFX();
}

void ZombieDamageController::BreakLeftArm()
{
    // Draws 0 or 1: either the lower arm alone or the lower and then the upper, never the upper by
    // itself.
    const int n = world().random.Range(0, 2);
    for (int i = 0; i <= n; ++i)
        BreakSegment(true, i);
}

void ZombieDamageController::BreakRightArm()
{
    const int n = world().random.Range(0, 2);
    for (int i = 0; i <= n; ++i)
        BreakSegment(false, i);
}

void ZombieDamageController::Die(TargetBodyPart bodyPart, float yPos, glm::vec3 direction, bool isFPS,
                                 bool dontFly)
{
    (void)direction;
    (void)isFPS;
    world().log.Log("Active");
    // Here none bleeds at the head, whereas DamageNew bleeds it at the body.
    if (bodyPart == TargetBodyPart::none || bodyPart == TargetBodyPart::Head)
    {
        if (_headJoint) BloodFX(_headJoint->position());
    }
    else
        BloodFX(BodyBloodPosition(yPos));
    // With dontFly the pins are left as they were and the ragdoll is killed in place.
    if (!dontFly) Unpin();
    if (ragdollMaster)
    {
        // Must be set before Kill, which receives these settings; ResetDamage leaves the duration
        // at zero.
        ragdollMaster->stateSettings.killDuration = 1.0f;
        ragdollMaster->Kill(ragdollMaster->stateSettings);
    }
    PlaySfx(Sfx::EnemyKnockdown);
}

// Throws the body up and back with a fixed force, whatever the arguments, and leaves the ragdoll
// alive, unlike Die.
void ZombieDamageController::FlyRagdoll(TargetBodyPart bodyPart, float yPos, glm::vec3 direction)
{
    (void)bodyPart;
    (void)yPos;
    (void)direction;
    PlaySfx(Sfx::EnemyKnockdown);
    UnpinAndThrow({0.0f, 2500.0f, 2500.0f});
}

// Shows the next effect of a shared ring. With three effects the indices go 0, 1, 2, 0, so a
// fourth blast takes the first effect back even if it is still playing.
void ZombieDamageController::BlowFX()
{
    if (!_gamePlayManager) return;
    GameManager& gm = *_gamePlayManager;
    auto& pool = gm._zombieBlowFXs;
    if (pool.empty()) return;
    if (gm._zombieBlowFxIndex < 0 || gm._zombieBlowFxIndex >= static_cast<int32_t>(pool.size()))
        gm._zombieBlowFxIndex = 0;
    if (engine::GameObject* fx = pool[static_cast<std::size_t>(gm._zombieBlowFxIndex)].Get())
    {
        // Switching off first makes the effect start afresh when it is shown again.
        fx->SetActive(false);
        fx->transform()->SetPosition(transform()->position() + glm::vec3(0.0f, kBlowHeight, 0.0f));
        fx->SetActive(true);
        if (LevelManagerSimple* level = gm._levelManager.Get())
        {
            // A negative stage index turns into a huge number and fails the size check, leaving
            // the effect under its present parent.
            const auto stage = static_cast<std::size_t>(level->stageIndex);
            if (stage < level->stages.size())
                if (engine::GameObject* objects = level->stages[stage].stageObjects.Get())
                    fx->transform()->SetParent(objects->transform(), true);
        }
    }
    // Advances even when the slot was empty, so one missing effect cannot hold up the ring.
    gm._zombieBlowFxIndex += 1;
    if (gm._zombieBlowFxIndex > static_cast<int32_t>(pool.size()) - 1) gm._zombieBlowFxIndex = 0;
    PlaySfx(Sfx::EnemyKnockdown);
}

// Returns the bones to scale one, which assumes they were built at that scale, and then revives
// the ragdoll. Indices without a muscle are skipped.
void ZombieDamageController::ResetDamage()
{
    for (const auto* list : {&_leftArmMuscleIndex, &_rightArmMuscleIndex, &_spineMuscleIndex})
        for (int index : *list)
            if (engine::Muscle* m = MuscleAt(index))
            {
                if (m->target) m->target->SetLocalScale(glm::vec3(1.0f));
                if (engine::Transform* physical = m->bone()) physical->SetLocalScale(glm::vec3(1.0f));
            }
    if (!ragdollMaster) return;
    // Alive and following the animation without physics until the first hit.
    ragdollMaster->stateSettings.killDuration = 0.0f;
    ragdollMaster->SetState(engine::RagdollState::Alive);
    ragdollMaster->blendTime = 0.0f;
    // Unpin later reverses this by switching to Active and clearing the kinematic flag on each
    // body.
    ragdollMaster->SetMode(engine::RagdollMode::Kinematic);
}

void ZombieDamageController::Register(engine::TypeRegistry& r)
{
    // The strings are separate from the member names, so renaming a member does not change the
    // name it is registered under.
    r.Component<ZombieDamageController>("ZombieDamageController")
        .Field("ragdollMaster", &ZombieDamageController::ragdollMaster)
        .Field("ragdollBehaviour", &ZombieDamageController::ragdollBehaviour)
        .Field("_leftArmJoints", &ZombieDamageController::_leftArmJoints)
        .Field("_rightArmJoints", &ZombieDamageController::_rightArmJoints)
        .Field("_headJoint", &ZombieDamageController::_headJoint)
        .Field("_leftArmParts", &ZombieDamageController::_leftArmParts)
        .Field("_rightArmParts", &ZombieDamageController::_rightArmParts)
        .Field("_headPart", &ZombieDamageController::_headPart)
        .Op("BlowFX", &ZombieDamageController::BlowFX)
        .Op("BreakLeftArm", &ZombieDamageController::BreakLeftArm)
        .Op("BreakRightArm", &ZombieDamageController::BreakRightArm)
        .Op("DropSFX", &ZombieDamageController::DropSFX)
        .Op("EnableRequiredMarbles", &ZombieDamageController::EnableRequiredMarbles);
}
} // namespace game
