// The zombie on the shipped zombie level: sight and attack in horizontal metres, the chase, hits with
// their armour and head, the deaths and the stage's zombie bookkeeping.
#include "game/enemies/ZombieFixture.h"
#include <gtest/gtest.h>

using testing_support::ZombieLevel;

TEST(Zombie, PlacedZombiesStartIdleAndCounted)
{
    ZombieLevel w;
    w.Frames(2);
    game::ZombieController& z = w.Zombie("Z1");
    EXPECT_EQ(z._zombieState, game::ZombieState::idle);
    EXPECT_TRUE(z.enabled());
    EXPECT_TRUE(z.gameObject()->activeInHierarchy());
    EXPECT_EQ(w.gm->activeZombies, 6);
    EXPECT_EQ(w.gm->_allZombies.size(), 6u);
}
