// The game status holder's registration rules and the generic singleton.
#include "game/boot/GameManagerHelper.h"
#include "game/boot/Singleton.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace
{
struct Jukebox : game::Singleton<Jukebox>
{
};

/// Made in code only: never registered with content.
struct Metronome : game::Singleton<Metronome>
{
};

struct Provider : game::EventProvider
{
    int subscribed = 0;
    void Subscribe() override { ++subscribed; }
};
} // namespace

TEST(GameManagerHelper, FirstLiveHolderWinsAndExecuteGameFollowsTheFlags)
{
    GameWorld g;
    auto* first = g.world->CreateGameObject("A")->AddComponent<game::GameManagerHelper>();
    auto* second = g.world->CreateGameObject("B")->AddComponent<game::GameManagerHelper>();
    EXPECT_EQ(game::GameManagerHelper::Instance(), first);
    EXPECT_FALSE(first->ExecuteGame());
    game::GameManagerHelper::Instance()->GameStart.Invoke();
    EXPECT_TRUE(first->ExecuteGame());
    EXPECT_FALSE(second->ExecuteGame()); // only the registered holder started
    first->GameWin.Invoke();
    EXPECT_FALSE(first->ExecuteGame());
    // A holder whose object is gone no longer counts as registered.
    g.world->Destroy(first->gameObject());
    g.Frames(1);
    EXPECT_EQ(game::GameManagerHelper::Instance(), nullptr);
    auto* third = g.world->CreateGameObject("C")->AddComponent<game::GameManagerHelper>();
    EXPECT_EQ(game::GameManagerHelper::Instance(), third);
}

TEST(Singleton, MadeOnceNamedAfterItsTypeAndNullAfterQuit)
{
    Jukebox::ResetForNewRun();
    Metronome::ResetForNewRun();
    if (!engine::Registry().Find<Jukebox>()) engine::Registry().Component<Jukebox>("Jukebox");
    GameWorld g;
    Jukebox* a = Jukebox::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Jukebox::Instance(), a);
    EXPECT_EQ(g.world->FindObjectsOfType<Jukebox>().size(), 1u);
    EXPECT_EQ(a->gameObject()->name, "Jukebox (Singleton)");
    // A type without a registration is named after its C++ name, not the compiler's mangled one.
    EXPECT_EQ(Metronome::Instance()->gameObject()->name, "Metronome (Singleton)");
    EXPECT_EQ(a->gameObject()->scene(), g.world->persistentScene());
    g.world->SendApplicationQuit();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_TRUE(g.world->log.Contains("[Singleton] Instance '"));
    EXPECT_TRUE(g.world->log.Contains("' already destroyed. Returning null."));
    Jukebox::ResetForNewRun();
    Metronome::ResetForNewRun();
}

TEST(EventProvider, SubscribesOnCreation)
{
    GameWorld g;
    auto* p = g.world->CreateGameObject("P")->AddComponent<Provider>();
    EXPECT_EQ(p->subscribed, 1);
}
