// The zombie's body on the shipped zombie: throws, broken parts, blood, the blow-up pool and the reset.
#include "game/enemies/ZombieFixture.h"
#include <gtest/gtest.h>

using testing_support::ZombieLevel;

namespace
{
/// A pool of `n` blow-up effects and a blood effect on the orchestrator.
void GivePools(ZombieLevel& w, int n)
{
    // Replaces whatever pool the level brought along, so that the indices in the tests start at 0
    // and the size is exactly `n`.
    w.gm->_zombieBlowFXs.clear();
    for (int i = 0; i < n; ++i)
    {
        engine::GameObject* fx = w.world->CreateGameObject("Blow" + std::to_string(i));
        // Starts hidden, so that a visible effect means a blow has used it.
        fx->SetActive(false);
        w.gm->_zombieBlowFXs.emplace_back(fx);
    }
    w.gm->_zombieBlowFxIndex = 0;
    w.gm->_zombieBloodFX = w.world->CreateGameObject("Blood");
}
} // namespace

TEST(ZombieDamage, TheZombieModelsMusclesAreTheBonesTheBreaksAddress)
{
    ZombieLevel w;
    w.Frames(2);
    auto& ragdoll = *w.Zombie("Z1")._damageController->ragdollMaster;
    ASSERT_EQ(ragdoll.muscles.size(), 15u);
    const char* expected[] = {"LeftLowerArm",  "LeftUpperArm", "RightLowerArm",
                              "RightUpperArm", "Head",         "Spine"};
    // The muscles are addressed by position in the list, and these are the positions of the names
    // above, in the same order. If the ragdoll's muscles were reordered, a break would shrink the
    // wrong bone.
    const int indices[] = {9, 8, 12, 11, 14, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ragdoll.muscles[static_cast<std::size_t>(indices[i])].target->gameObject()->name,
                  expected[i]);
    EXPECT_EQ(ragdoll.mode, engine::RagdollMode::Kinematic); // follows the animation until hit
}

TEST(ZombieDamage, BlowsCycleThroughTheSharedPool)
{
    ZombieLevel w;
    w.Frames(2);
    // Three effects for four blows, so the last blow has to wrap round to the first effect.
    GivePools(w, 3);
    const char* zombies[] = {"Z1", "Z2", "Z3", "Z4"};
    const int used[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(zombies[i]);
        game::ZombieController& z = w.Zombie(zombies[i]);
        // One blow is enough for these zombies, unlike the boss, so each pass of the loop ends in
        // a death.
        z.Blow(true);
        engine::GameObject* fx = w.gm->_zombieBlowFXs[static_cast<std::size_t>(used[i])].Get();
        EXPECT_TRUE(fx->activeSelf());
        // By the fourth blow effect 0 is already visible from the first. Its move to 1.5 above Z4
        // is what proves that it was used again.
        EXPECT_NEAR(
            glm::distance(fx->transform()->position(), z.transform()->position() + glm::vec3(0, 1.5f, 0)),
            0.0f, 1e-4f);
        EXPECT_EQ(fx->transform()->parent()->gameObject()->name, "Objects"); // hidden with the stage
        // The index names the next effect to use: after the four blows it reads 1, 2, 0 and 1.
        EXPECT_EQ(w.gm->_zombieBlowFxIndex, (i + 1) % 3);
        EXPECT_EQ(z._zombieState, game::ZombieState::Death);
    }
}

TEST(ZombieDamage, AHeadBreaksOnceThoughEveryHitThrowsAndBleeds)
{
    ZombieLevel w;
    w.Frames(2);
    GivePools(w, 1);
    game::ZombieDamageController& d = *w.Zombie("Z1")._damageController;
    // Calls the damage controller directly, so health and armour play no part, and a second head
    // hit can be tried without the zombie's death getting in the way.
    d.DamageNew(1.0f, false, game::TargetBodyPart::Head);
    ASSERT_TRUE(d._headPart->activeSelf());
    EXPECT_EQ(d.ragdollMaster->mode, engine::RagdollMode::Active);
    // Unpinning is needed along with the active mode, because a body still pinned to its animation
    // would be pulled back instead of thrown.
    EXPECT_EQ(d.ragdollBehaviour->state(), engine::PuppetState::Unpinned);
    EXPECT_EQ(d.ragdollMaster->muscles[14].target->localScale(), glm::vec3(0.01f)); // the drawn head vanishes
    // The throw shows in the muscle velocities after a few frames of physics.
    w.Frames(3);
    EXPECT_GT(glm::length(d.ragdollMaster->muscles[0].velocity), 3.0f); // thrown
    // Moves the broken head three units from where it fell. If the head were broken a second time
    // it would be placed at the neck again, and the move would be undone.
    const glm::vec3 headAt = d._headPart->transform()->position() + glm::vec3(0, 0, 3);
    d._headPart->transform()->SetPosition(headAt);
    // Parks the blood far away, so that any new position shows that the second hit bled.
    w.gm->_zombieBloodFX->transform()->SetPosition(glm::vec3(100));
    d.DamageNew(1.0f, false, game::TargetBodyPart::Head);
    EXPECT_LT(glm::distance(d._headPart->transform()->position(), headAt), 1e-4f);
    EXPECT_NE(w.gm->_zombieBloodFX->transform()->position(), glm::vec3(100));
}

TEST(ZombieDamage, ArmHitsBreakTheirSegmentsAndOthersBreakNothing)
{
    struct Case
    {
        game::TargetBodyPart part;
        bool dontBreak;
        int leftBroken, rightBroken;
        bool thrown;
    };
    // An upper arm hit also takes the lower arm, so it breaks two parts, while a lower arm hit
    // breaks one. With dontBreak set the body is thrown but stays whole, and a foot hit does
    // neither.
    const Case cases[] = {
        {game::TargetBodyPart::LUpArm, false, 2, 0, true}, {game::TargetBodyPart::LLowArm, false, 1, 0, true},
        {game::TargetBodyPart::RUpArm, false, 0, 2, true}, {game::TargetBodyPart::RLowArm, false, 0, 1, true},
        {game::TargetBodyPart::RUpArm, true, 0, 0, true},  {game::TargetBodyPart::Body, false, 0, 0, true},
        {game::TargetBodyPart::LFoot, false, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        // Makes one number of part and flag for the failure message: the part's value times ten,
        // plus 1 when breaking is off.
        SCOPED_TRACE(static_cast<int>(c.part) * 10 + (c.dontBreak ? 1 : 0));
        // A new level for each case, because a broken part stays visible and would be counted in
        // the next one.
        ZombieLevel w;
        w.Frames(2);
        GivePools(w, 1);
        game::ZombieDamageController& d = *w.Zombie("Z2")._damageController;
        d.DamageNew(1.0f, c.dontBreak, c.part);
        int left = 0, right = 0;
        for (auto& p : d._leftArmParts)
            left += p->activeSelf() ? 1 : 0;
        for (auto& p : d._rightArmParts)
            right += p->activeSelf() ? 1 : 0;
        EXPECT_EQ(left, c.leftBroken);
        EXPECT_EQ(right, c.rightBroken);
        EXPECT_FALSE(d._headPart->activeSelf());
        // Works in both directions: a thrown body must be active, and one that is not thrown must
        // not be.
        EXPECT_EQ(d.ragdollMaster->mode == engine::RagdollMode::Active, c.thrown);
        if (c.leftBroken + c.rightBroken > 0)
        {
            // At most one side breaks in a case, so a left count above zero picks the left arm and
            // otherwise the right one is meant.
            auto& parts = c.leftBroken ? d._leftArmParts : d._rightArmParts;
            // The spin can be compared exactly because no frame has run since the hit, so physics
            // has not changed it yet.
            EXPECT_EQ(parts[0]->GetComponent<engine::Rigidbody>()->angularVelocity, glm::vec3(0, 5, 5));
        }
    }
}

TEST(ZombieDamage, DieWithoutFlyingOnlyKillsAndTheResetRestoresTheBones)
{
    ZombieLevel w;
    w.Frames(2);
    GivePools(w, 1);
    game::ZombieDamageController& d = *w.Zombie("Z3")._damageController;
    d.Die(game::TargetBodyPart::Head, 1.0f, {0, 0, 1}, false, true);
    EXPECT_EQ(d.ragdollMaster->state(), engine::RagdollState::Dead);
    EXPECT_EQ(d.ragdollBehaviour->state(), engine::PuppetState::Unpinned); // the kill drops the pins
    EXPECT_EQ(glm::length(d.ragdollMaster->muscles[0].velocity), 0.0f);    // no throw
    // Breaks an arm after the kill, so that the reset has shrunken bones to restore as well as a
    // dead ragdoll to revive.
    d.DamageNew(1.0f, false, game::TargetBodyPart::LUpArm);
    d.ResetDamage();
    EXPECT_EQ(d.ragdollMaster->state(), engine::RagdollState::Alive);
    EXPECT_EQ(d.ragdollMaster->mode, engine::RagdollMode::Kinematic);
    // The same six muscles that the breaks address must be back at full scale, including those
    // this test never broke.
    for (int i : {9, 8, 12, 11, 14, 7})
        EXPECT_EQ(d.ragdollMaster->muscles[static_cast<std::size_t>(i)].target->localScale(),
                  glm::vec3(1.0f));
    EXPECT_TRUE(d._leftArmParts[0]->activeSelf()); // a broken part is never hidden again
}
