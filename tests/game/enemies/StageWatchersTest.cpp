// The stage components around the zombies: the all-dead watcher, breakable obstacles and hex tiles.
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "game/enemies/BreakableHitTrigger.h"
#include "game/enemies/BreakableOnTheWayController.h"
#include "game/enemies/ZombieFixture.h"
#include "game/enemies/ZombiesDiedCallbackEvent.h"
#include "game/enemies/testCollider.h"
#include "game/level/EventingScript.h"
#include "game/level/IsActive.h"
#include "game/ui/Collector.h"
#include "game/ui/UIManager.h"
#include <gtest/gtest.h>

using testing_support::ZombieLevel;

// Runs stage components inside a started level: a test sets up or hits an object, steps frames
// with Frames, then reads the public state that the component should have changed. The first two
// tests tie zombie deaths to a watcher, which runs an EventingScript or opens the boss gate. The
// crate tests hit a breakable directly and through the runner's contact. The hex tests build loose
// tiles on the zombie level, then play the hex level itself to see its counter on the HUD. Tests
// build their own level, so no damage or count carries over between them.
TEST(ZombiesDiedWatcher, WaitsForAnInactiveButAliveZombieThenFiresOnce)
{
    ZombieLevel w;
    w.Frames(2);
    engine::GameObject* flag = w.world->CreateGameObject("Flag");
    flag->SetActive(false);
    auto* script = w.world->CreateGameObject("AllDead")->AddComponent<game::EventingScript>();
    script->eventing.activateObjects.emplace_back(flag);
    engine::GameObject* watcherGo = w.world->CreateGameObject("Watcher");
    auto* watcher = watcherGo->AddComponent<game::ZombiesDiedCallbackEvent>();
    watcher->eventingScript = script;
    for (const char* name : {"Z1", "Z2"})
        watcher->zombies.emplace_back(
            w.world->Find(std::string(name) + "Spot")->GetComponent<game::StaticZombieSetup>());
    w.Zombie("Z1").Death(true);
    // Z2 is now hidden but not dead. A watcher that looked at active objects instead of deaths
    // would take the stage as cleared here.
    w.Zombie("Z2").gameObject()->SetActive(false);
    w.Frames(3);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_TRUE(watcherGo->activeSelf());
    // The death is not credited to the player, and the watcher must still accept it.
    w.Zombie("Z2").Death(false);
    w.Frames(1);
    EXPECT_TRUE(flag->activeSelf());
    // The watcher's own object goes inactive together with the firing, so one check covers both
    // the event and its end.
    EXPECT_FALSE(watcherGo->activeSelf());
}

TEST(ZombiesDiedWatcher, TheBossWatcherOpensTheGateWhenTheBossDies)
{
    ZombieLevel w;
    w.Frames(2);
    engine::GameObject* gate = w.world->Find("BossGate");
    ASSERT_NE(gate, nullptr);
    // The boss starts with two lives, so the first blow must leave it alive and the gate closed.
    w.Zombie("Boss").Blow(true);
    w.Frames(2);
    EXPECT_TRUE(gate->activeSelf());
    w.Zombie("Boss").Blow(true); // lethal: state Death without the stage death
    w.Frames(2);
    // A lethal blow leaves the stage's zombie count alone, so a watcher that relied on that count
    // would miss this death.
    EXPECT_FALSE(gate->activeSelf());
}

TEST(Breakable, HitPointsCountDownAndOnlyAnExactZeroPaysTheCoinSound)
{
    struct Case
    {
        int damage;
        std::vector<std::string> sounds;
    };
    // The crate starts at 3. Damage 3 leaves 0 and gives both sounds, damage 5 leaves -2 and gives
    // just the second, and damage 1 leaves 2 and is silent.
    const Case cases[] = {{3, {"sfx 104", "sfx 102"}}, {5, {"sfx 102"}}, {1, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.damage);
        ZombieLevel w;
        w.Frames(2);
        auto* crate = w.world->Find("CrateGem")->GetComponent<game::BreakableOnTheWayController>();
        EXPECT_EQ(crate->modular3DText->text, "3");
        // Drops the calls recorded while the level started, so that the comparison below sees the
        // sounds of this hit alone.
        w.partners->calls.clear();
        crate->Hit(c.damage);
        EXPECT_EQ(w.partners->calls, c.sounds);
        const bool broken = c.damage >= 3;
        EXPECT_EQ(crate->_state, broken ? game::BreakableState::Dead : game::BreakableState::Live);
        EXPECT_EQ(crate->modular3DText->text, broken ? "" : "2");
        EXPECT_EQ(crate->_connectedGem->canCollectible, broken);
        // A second hit tells the two states apart: a living crate goes from 2 to 1, while a broken
        // one keeps its 0 or -2.
        crate->Hit(1);
        EXPECT_EQ(crate->_health, broken ? 3 - c.damage : 1); // a broken crate takes no more hits
    }
}

TEST(Breakable, TheRunnerSmashesTheCrateOnItsWayAndFreesTheGem)
{
    ZombieLevel w;
    w.Frames(2);
    engine::GameObject* crateGo = w.world->Find("CrateGem");
    auto* crate = crateGo->GetComponent<game::BreakableOnTheWayController>();
    // The runner first stands three units off for two frames and is then moved onto the crate, so
    // the contact begins while frames are running. No Hit call is made here.
    w.PutRunner(crateGo->transform()->position() + glm::vec3(0, -1, -3));
    w.Frames(2);
    w.PutRunner(crateGo->transform()->position() + glm::vec3(0, -1, 0));
    w.Frames(3);
    EXPECT_EQ(crate->_state, game::BreakableState::Dead);
    auto* hitter = crateGo->GetComponent<game::BreakableHitTrigger>();
    EXPECT_FALSE(hitter->intactBody->activeSelf());
    EXPECT_TRUE(hitter->debris->activeSelf());
}

namespace
{
/// A hex tile at local height `y` in its own parent, with its flag, trigger and material.
game::testCollider* MakeTile(ZombieLevel& w, float y)
{
    engine::GameObject* go = w.world->CreateGameObject("Hex");
    go->transform()->SetLocalPosition({2, y, 3});
    go->AddComponent<game::IsActive>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    go->AddComponent<engine::ShapeRenderer>();
    // Added last, so the flag, the trigger and the renderer are already on the object when the
    // tile component arrives.
    return go->AddComponent<game::testCollider>();
}
// Lets a test call OnTriggerEnter by hand as if the runner had touched a tile. It needs a player
// that carries a collider.
engine::Collider& PlayerCollider(ZombieLevel& w)
{
    return *w.player->GetComponent<engine::Collider>();
}
} // namespace

TEST(HexTile, ARaisedTileSinksOnceUnderTheRunnerAndAFlatOneNeverDoes)
{
    ZombieLevel w;
    w.Frames(2);
    // The two heights lie on either side of the limit for a raised tile: 0.05 is left as it is,
    // while 0.3 is lifted to one of four steps from 0.5 to 0.8.
    game::testCollider* flat = MakeTile(w, 0.05f);
    game::testCollider* raised = MakeTile(w, 0.3f);
    w.Frames(1);
    EXPECT_FALSE(flat->isUp);
    EXPECT_FLOAT_EQ(flat->transform()->localPosition().y, 0.05f);
    ASSERT_TRUE(raised->isUp);
    const float h = raised->transform()->localPosition().y;
    EXPECT_TRUE(h == 0.5f || std::abs(h - 0.6f) < 1e-5f || std::abs(h - 0.7f) < 1e-5f ||
                std::abs(h - 0.8f) < 1e-5f)
        << h;
    // The default of -1 would show up if the property had never been set, so reading 0 proves that
    // the tile wrote it.
    EXPECT_EQ(raised->GetComponent<engine::ShapeRenderer>()->InstanceMaterial().GetFloat("_Rate", -1.0f),
              0.0f);
    EXPECT_EQ(w.gm->floors.size(), 2u);

    // Stepping on the flat tile still records it as the last hex position, but its flag stays on
    // because it has nothing to sink.
    flat->OnTriggerEnter(PlayerCollider(w));
    EXPECT_EQ(w.gm->_lastHexPosition, flat->transform()->position());
    EXPECT_TRUE(flat->GetComponent<game::IsActive>()->isActive);
    raised->OnTriggerEnter(PlayerCollider(w));
    // Both flags drop at the moment of contact, before the sinking has run, which is what keeps a
    // second contact from starting it again.
    EXPECT_FALSE(raised->isUp);
    EXPECT_FALSE(raised->GetComponent<game::IsActive>()->isActive);
    // Seventy frames are about 1.17 s, enough for the tile to reach height 0 and for the material
    // rate to go from 0 to 1.
    w.Frames(70);
    EXPECT_NEAR(raised->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(raised->GetComponent<engine::ShapeRenderer>()->InstanceMaterial().GetFloat("_Rate"),
                    1.0f);
}

TEST(HexTile, TheHexLevelOpensItsCountryBarOnceTheRaisedTilesAreCounted)
{
    testing_support::PartneredLevel w(11); // level 11
    auto* hud = dynamic_cast<game::UIManager*>(w.gm->_gameUIManager.Get());
    ASSERT_NE(hud, nullptr);
    w.Frames(60);
    EXPECT_FALSE(hud->fillCountryBg->gameObject()->activeSelf());
    // The bar is still hidden after one second and shown by frame 140, when the ten raised tiles
    // have been counted. That count is the second number of "0/10".
    w.Frames(80);
    EXPECT_EQ(w.gm->upFloorInitialCount, 10);
    EXPECT_TRUE(hud->fillCountryBg->gameObject()->activeSelf());
    EXPECT_EQ(hud->fillRateText->text, "0/10");
    // The next level's reset takes the bar and the quiz off the persistent HUD, or they would take its
    // touches.
    hud->OpenQuestionUI();
    hud->MakeEnableOperations();
    EXPECT_FALSE(hud->fillCountryBg->gameObject()->activeSelf());
    EXPECT_FALSE(hud->questionsPanelHolder->activeSelf());
}
