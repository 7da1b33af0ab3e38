// The zombie on the shipped zombie level: sight and attack in horizontal metres, the chase, hits with
// their armour and head, the deaths and the stage's zombie bookkeeping.
#include "engine/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ZombieFixture.h"
#include "game/level/EventingScript.h"
#include <algorithm>
#include <gtest/gtest.h>

using testing_support::ZombieLevel;

namespace
{
// Matches whole entries, not prefixes: asking for "sfx 18" does not count an entry such as "sfx
// 181". The cast lets tests compare the result with plain int literals.
int Count(const std::vector<std::string>& calls, const std::string& what)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
}
} // namespace

TEST(Zombie, PlacedZombiesStartIdleCountedAndTheBossScaled)
{
    ZombieLevel w;
    // The fixture's constructor has already run one frame, so the checks below see the level after
    // three.
    w.Frames(2);
    game::ZombieController& z = w.Zombie("Z1");
    EXPECT_EQ(z._zombieState, game::ZombieState::idle);
    EXPECT_EQ(w.gm->activeZombies, 6);
    EXPECT_EQ(w.gm->_allZombies.size(), 6u);
    EXPECT_EQ(w.gm->_stageTargets.size(), 6u);
    EXPECT_FLOAT_EQ(z._targetSeeRange, 6.0f);
    EXPECT_FLOAT_EQ(z._health, 50.0f);
    // The scale is read from the controller's parent, since the boss's 1.6 is set there and not on
    // the controller's own transform.
    EXPECT_EQ(z.transform()->parent()->localScale(), glm::vec3(1.0f));
    game::ZombieController& boss = w.Zombie("Boss");
    EXPECT_TRUE(boss.boss);
    EXPECT_EQ(boss._lifeCount, 2);
    EXPECT_EQ(boss.transform()->parent()->localScale(), glm::vec3(1.6f));
    // One shirt of each zombie is shown, no bloodied one.
    int shown = 0;
    for (auto& skin : z._zombiSkins)
        shown += skin->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    for (auto& skin : z._zombiHitSkins)
        EXPECT_FALSE(skin->activeSelf());
}

TEST(Zombie, SeesThePlayerWithinItsRangeInHorizontalMetresOnceInputIsOn)
{
    struct Case
    {
        const char* what;
        bool input;
        glm::vec3 offset; // runner minus zombie
        bool sees;
    };
    // Pins the range as inclusive and flat. In the height case the runner is about 40.4 m away in
    // a straight line, yet the horizontal distance is exactly 6, so it is seen.
    const Case cases[] = {
        {"exactly at the range", true, {6.0f, 0.0f, 0.0f}, true},
        {"just beyond the range", true, {0.0f, 0.0f, 6.01f}, false},
        {"height ignored", true, {0.0f, 40.0f, -6.0f}, true},
        {"input off, however close", false, {0.5f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts its own level, because a zombie that has once seen the runner is no
        // longer idle for the next case.
        ZombieLevel w;
        w.Frames(2);
        game::ZombieController& z = w.Zombie("Z4");
        w.gm->_playerInput = c.input;
        // PutRunner also stops the path follower, so the runner does not move along its path in
        // the frame that measures the distance.
        w.PutRunner(z.transform()->position() + c.offset);
        w.Frames(1);
        EXPECT_EQ(z._zombieState, c.sees ? game::ZombieState::Following : game::ZombieState::idle);
        EXPECT_EQ(z._targetTransform.Get(), c.sees ? w.player->transform() : nullptr);
    }
}

TEST(Zombie, AttacksAtExactlyItsAttackRangeAndStopsThePlayer)
{
    struct Case
    {
        const char* what;
        glm::vec3 offset;
        bool attacks;
    };
    // The same flat measure as for sight: 25 m of height with 1.5 m sideways still counts as 1.5
    // m, while one more centimetre on the ground keeps the zombie following.
    const Case cases[] = {
        {"exactly 1.5 m", {1.5f, 0.0f, 0.0f}, true},
        {"1.5 m and a height", {0.0f, 25.0f, -1.5f}, true},
        {"1.51 m", {0.0f, 0.0f, -1.51f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZombieLevel w;
        w.Frames(2);
        game::ZombieController& z = w.Zombie("Z4");
        z._agent->SetEnabled(false); // holds the distance the case sets
        w.gm->_playerInput = true;
        // Three metres lies between the two ranges, inside the 6 m sight and outside the 1.5 m
        // attack. The zombie is therefore already following when the case's own distance is set.
        w.PutRunner(z.transform()->position() + glm::vec3(0, 0, -3));
        w.Frames(1);
        ASSERT_EQ(z._zombieState, game::ZombieState::Following);
        w.PutRunner(z.transform()->position() + c.offset);
        w.Frames(1);
        EXPECT_EQ(z._zombieState, c.attacks ? game::ZombieState::Hit : game::ZombieState::Following);
        EXPECT_EQ(w.player->stopCharacter, c.attacks);
    }
}

TEST(Zombie, ACaughtRunnerIsKnockedDownByTheStrikeButNotOnceTheZombieEats)
{
    {
        ZombieLevel w;
        w.Frames(2);
        game::ZombieController& z = w.Zombie("Z4");
        w.gm->_playerInput = true;
        // Four metres is in sight but out of reach, so the zombie has to chase before it can
        // strike. The 600 frames are about ten seconds.
        w.PutRunner(z.transform()->position() + glm::vec3(0, 0, -4));
        // The attack clip strikes while the zombie is still in its hit state: the level fails.
        ASSERT_TRUE(w.RunUntil([&] { return w.gm->outcome() != game::LevelOutcome::None; }, 600));
        EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);
        EXPECT_TRUE(z._zombieState == game::ZombieState::Dancing ||
                    z._zombieState == game::ZombieState::Attack);
    }
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& z = w.Zombie("Z4");
    // Target and states are set by hand with no frame in between, so no animation clip can strike
    // before Hit is called below.
    z._targetTransform = w.player->transform();
    z.HitState();
    z.AttackState();
    EXPECT_EQ(z._zombieState, game::ZombieState::Attack);
    // The same strike that fails a level from the hit state must do nothing once the state is
    // Attack.
    z.Hit();
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::None);
    EXPECT_FALSE(w.player->_death);
}

TEST(Zombie, TheRandomMechanismDrawsOneFollowInThree)
{
    for (uint64_t seed = 1; seed <= 12; ++seed)
    {
        testing_support::GameWorld w;
        engine::GameObject* go = w.world->Instantiate("Enemies/Zombie");
        ASSERT_NE(go, nullptr);
        auto* z = go->GetComponentInChildren<game::ZombieController>();
        z->_zombieMechanismBehaviour = game::ZombieMechanismBehaviour::Random;
        // Seeded after instantiation and just before the frame that draws. The prediction holds
        // only if the zombie's draw is the first one taken from the world's generator in that
        // frame.
        w.world->random.Seed(seed);
        // Drawing from a copy leaves the world's own generator unadvanced, so the zombie gets the
        // same number as the test. A draw of 0 means Follow; anything else means RunAway.
        engine::Random copy = w.world->random;
        const int draw = copy.Range(0, 3);
        w.Frames(1);
        SCOPED_TRACE("draw " + std::to_string(draw));
        EXPECT_EQ(z->_zombieMechanismBehaviour, draw == 0 ? game::ZombieMechanismBehaviour::Follow
                                                          : game::ZombieMechanismBehaviour::RunAway);
    }
}

TEST(Zombie, ARunAwayZombieSeesAndRunsButNeverAttacks)
{
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& z = w.Zombie("Z4");
    z.UpdateZombieMechanismBehaviour(game::ZombieMechanismBehaviour::RunAway);
    w.gm->_playerInput = true;
    // Half a metre is well inside the 1.5 m attack range, so a following zombie would attack here
    // at once.
    w.PutRunner(z.transform()->position() + glm::vec3(0, 0, -0.5f));
    w.Frames(90);
    EXPECT_EQ(z._zombieState, game::ZombieState::Following);
    EXPECT_FALSE(w.player->stopCharacter);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::None);
}

TEST(Zombie, TwoHeadHitsSwellTheHeadAndDropTheArmourOnce)
{
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& z = w.Zombie("Z1");
    // Taken by value before the first hit, as the swelling is measured against the original scale.
    const glm::vec3 head = z._headPart->transform()->localScale();
    engine::GameObject* helmet = z.headArmorsSkinned[0].Get();
    engine::GameObject* dropped = z.headArmorsMesh[0].Get();
    z.GetHitNew(10.0f, game::TargetBodyPart::Head);
    // A head hit costs more than the damage passed in: 10 takes 15, so health goes from 50 to 35
    // and, with the second hit, to 20.
    EXPECT_FLOAT_EQ(z._health, 35.0f);
    EXPECT_FALSE(helmet->activeSelf());
    EXPECT_EQ(helmet->transform()->parent(), nullptr);
    EXPECT_TRUE(dropped->activeSelf());
    EXPECT_EQ(dropped->transform()->parent(), nullptr);
    // A hit on the head sheds the foot armour as well, not just the helmet.
    EXPECT_EQ(z.righFootArmorsSkinned[0]->transform()->parent(), nullptr);
    // No frame runs between the two hits, so physics cannot move the helmet. Any change of
    // position would come from the second hit dropping it again.
    const glm::vec3 droppedAt = dropped->transform()->position();
    z.GetHitNew(10.0f, game::TargetBodyPart::Head);
    EXPECT_FLOAT_EQ(z._health, 20.0f);
    // The 0.4 is the total growth after both hits, not the growth of one.
    EXPECT_NEAR(z._headPart->transform()->localScale().x, head.x + 0.4f, 1e-5f);
    EXPECT_NEAR(z._headPart->transform()->localScale().y, head.y + 0.4f, 1e-5f);
    EXPECT_EQ(dropped->transform()->position(), droppedAt);
    EXPECT_NE(z._zombieState, game::ZombieState::Death);
}

TEST(Zombie, AHitToExactlyZeroThrowsTheBodyWithoutTheStageDeath)
{
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& z = w.Zombie("Z1");
    // Health equal to the damage gives exactly 0 after a body hit, the boundary at which the
    // zombie must already count as dead.
    z._health = 10.0f;
    const int active = w.gm->activeZombies;
    // Drops the sounds of the start, so the counts below cover this hit alone.
    w.partners->calls.clear();
    z.GetHitNew(10.0f, game::TargetBodyPart::Body);
    EXPECT_EQ(z._zombieState, game::ZombieState::Death);
    EXPECT_FALSE(z._animator->enabled());
    EXPECT_FALSE(z._zombiSkins[static_cast<std::size_t>(z.skinId)]->activeSelf());
    EXPECT_TRUE(z._zombiHitSkins[static_cast<std::size_t>(z.hitSkinId)]->activeSelf());
    EXPECT_TRUE(z._damageController->_headPart->activeSelf()); // the lethal throw always takes the head
    EXPECT_EQ(z._damageController->ragdollMaster->state(), engine::RagdollState::Dead);
    // No stage death: the count, the zombie list and the death sound stay as they were.
    EXPECT_EQ(w.gm->activeZombies, active);
    EXPECT_EQ(w.gm->_allZombies.size(), 6u);
    EXPECT_EQ(Count(w.partners->calls, "sfx 101"), 0);
    EXPECT_EQ(Count(w.partners->calls, "sfx 18"), 1);
    // Sinks away 1.5 s later, its ragdoll and so its drawn body with it, and is gone about 4 s after.
    w.Frames(90);
    engine::Transform* pelvis = z._damageController->ragdollMaster->muscles[0].target.Get();
    ASSERT_TRUE(pelvis);
    // Measured at 1.5 s, as the sinking begins, to give the next second a height to compare with.
    const float lying = pelvis->position().y;
    w.Frames(60);
    EXPECT_LT(z.transform()->position().y, 0.0f);
    EXPECT_LT(pelvis->position().y, lying - 0.3f);
    // Altogether 410 frames, about 6.8 s after the hit, which leaves room beyond the expected 5.5
    // s.
    w.Frames(260);
    EXPECT_FALSE(z.gameObject()->activeSelf());
}

TEST(Zombie, DeathRunsTheStageBookkeepingOnceAndCreditsOnlyThePlayersKill)
{
    for (const bool player : {true, false})
    {
        SCOPED_TRACE(player ? "the player's kill" : "not the player's");
        ZombieLevel w;
        w.Frames(2);
        game::ZombieController& z = w.Zombie("Z2");
        // A stage script run by the death: it shows an object.
        engine::GameObject* flag = w.world->CreateGameObject("Flag");
        flag->SetActive(false);
        auto* script = w.world->CreateGameObject("DeathScript")->AddComponent<game::EventingScript>();
        script->eventing.activateObjects.emplace_back(flag);
        z._eventingScripts.emplace_back(script);
        // With the total at 0 and the reward at 7, reaching 7 tells whether the kill was credited.
        w.gm->_targetKilledCoinCount = 7;
        w.gm->_totalCoinCount = 0;
        w.partners->calls.clear();
        z.Death(player);
        // The repeated call must change nothing: the counts stop at 5 instead of 4, and the sound
        // is heard once.
        z.Death(player);
        EXPECT_EQ(z._zombieState, game::ZombieState::Death);
        EXPECT_EQ(w.gm->activeZombies, 5);
        EXPECT_EQ(w.gm->_allZombies.size(), 5u);
        EXPECT_EQ(w.gm->_stageTargets.size(), 5u);
        EXPECT_EQ(w.gm->_totalCoinCount >= 7, player);
        EXPECT_TRUE(flag->activeSelf());
        EXPECT_EQ(Count(w.partners->calls, "sfx 101"), 1);
        EXPECT_FALSE(z._agent->enabled());
        EXPECT_FALSE(z._collider->enabled());
        EXPECT_FALSE(z._animator->enabled());
        EXPECT_FALSE(z.enabled());
        // 170 frames are about 2.8 s, just short of the deactivation; the 20 below pass the 3 s
        // mark.
        w.Frames(170);
        EXPECT_TRUE(z.gameObject()->activeSelf());
        w.Frames(20);
        EXPECT_FALSE(z.gameObject()->activeSelf()); // deactivated 3 s after the death
    }
}

TEST(Zombie, BlowOnTheBossIsAHeadHitThatWidensItsSightAndKillsOnlyWhenLethal)
{
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& boss = w.Zombie("Boss");
    const int active = w.gm->activeZombies;
    boss.Blow(true);
    // The first blow leaves half a point of health instead of killing, so the second is the lethal
    // one.
    EXPECT_FLOAT_EQ(boss._health, 0.5f);
    EXPECT_FLOAT_EQ(boss._targetSeeRange, 100.0f);
    EXPECT_FALSE(boss.headArmorsSkinned[0]->activeSelf());
    EXPECT_NE(boss._zombieState, game::ZombieState::Death);
    boss.Blow(true);
    EXPECT_EQ(boss._zombieState, game::ZombieState::Death);
    EXPECT_EQ(w.gm->activeZombies, active); // the lethal hit path, not Death
}

TEST(Zombie, TheScriptedDeathsKillTheRagdollStandingOrReleaseIt)
{
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& painted = w.Zombie("Z1");
    game::ZombieController& vacuumed = w.Zombie("Z2");
    painted.DieWithPainter();
    vacuumed.DieWithVacuum();
    for (game::ZombieController* z : {&painted, &vacuumed})
    {
        EXPECT_EQ(z->_zombieState, game::ZombieState::Death);
        EXPECT_EQ(z->_damageController->ragdollMaster->state(), engine::RagdollState::Dead);
    }
    // Unlike a lethal hit, both scripted deaths are booked with the stage: 6 less 2.
    EXPECT_EQ(w.gm->activeZombies, 4);
    // The painter's zombie sinks from 1.5 s on; the vacuumed one only leaves with its deactivation.
    w.Frames(150);
    EXPECT_LT(painted.transform()->position().y, -0.05f);
    EXPECT_NEAR(vacuumed.transform()->position().y, 0.0f, 0.1f);
}

TEST(Zombie, KnocksAWallColliderAway)
{
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& z = w.Zombie("Z1");
    engine::GameObject* wall = w.world->CreateGameObject("Wall");
    wall->tag = "WallCollider";
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(2.0f);
    wall->AddComponent<engine::Rigidbody>()->isKinematic = true; // a zombie's capsule is static
    // Placed over the zombie so that they overlap from the start; the frames below give physics
    // time to report the contact.
    wall->transform()->SetPosition(z.transform()->position() + glm::vec3(0, 1, 0));
    w.Frames(3);
    EXPECT_FALSE(wall->activeSelf());
}
