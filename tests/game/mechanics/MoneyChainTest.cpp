// The money-roll chain: its start-up length, shortening, and the chain on level 9 growing behind the
// runner and losing rolls at a cutter.
#include "../level/LevelFixture.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameManager.h"
#include "game/mechanics/SnakeFollow.h"
#include "game/player/ZefaPlayerController.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

namespace
{
using testing_support::GameWorld;
using testing_support::LevelWorld;

game::SnakeFollow* MakeSnake(GameWorld& w, int beginSize)
{
    auto* go = w.world->CreateGameObject("MoneyChain");
    auto* holder = w.world->CreateGameObject("Holder", go->transform());
    auto* snake = go->AddComponent<game::SnakeFollow>();
    snake->beginSize = beginSize;
    snake->dollarHolder = holder;
    w.Frames(1);
    return snake;
}

TEST(MoneyChain, StartMakesOneSegmentLessThanBeginSize)
{
    struct Case
    {
        int beginSize;
        std::size_t segments;
    };
    for (const Case c : {Case{1, 0}, Case{0, 0}, Case{-3, 0}, Case{4, 3}})
    {
        SCOPED_TRACE("beginSize " + std::to_string(c.beginSize));
        GameWorld w;
        game::SnakeFollow* snake = MakeSnake(w, c.beginSize);
        EXPECT_TRUE(snake->canMove);
        ASSERT_EQ(snake->bodyParts.size(), c.segments);
        for (auto& part : snake->bodyParts)
            EXPECT_EQ(part->parent(), snake->dollarHolder->transform()); // real "DollarRoll" copies
    }
}

TEST(MoneyChain, DetachTakesOutTheSecondEntryAndLeavesTheLastOne)
{
    GameWorld w;
    game::SnakeFollow* snake = MakeSnake(w, 3);
    ASSERT_EQ(snake->bodyParts.size(), 2u);
    engine::Transform* first = snake->bodyParts[0].Get();
    engine::Transform* second = snake->bodyParts[1].Get();
    const glm::vec3 where = second->position();
    snake->DetachBodyPart();
    ASSERT_EQ(snake->bodyParts.size(), 1u);
    EXPECT_EQ(snake->bodyParts[0].Get(), first);
    EXPECT_EQ(second->position(), where); // left where it was
    snake->DetachBodyPart();
    EXPECT_EQ(snake->bodyParts.size(), 1u);
}

TEST(MoneyChain, OnLevel9TheChainTrailsTheRunnerGrowsAtPickupsAndLosesRollsAtTheSaw)
{
    LevelWorld l;
    l.prefs->SetString("GameDatas", "{\"levelInd\": 9}");
    game::GameManager& gm = l.Start(2);
    game::ZefaPlayerController* player = gm._zefaPlayerController.Get();
    ASSERT_NE(player, nullptr);
    game::SnakeFollow* snake = player->snakeFollow.Get();
    ASSERT_NE(snake, nullptr);
    ASSERT_EQ(snake->bodyParts.size(), 2u);
    EXPECT_EQ(player->dollarChildObjects.size(), 2u);
    player->pathFollower->follow = true;
    // Past the first pickup (+2, z 14) the chain has four rolls, each behind the one ahead.
    ASSERT_TRUE(l.RunUntil([&] { return player->pathFollower->transform()->position().z > 20.0f; }));
    ASSERT_EQ(snake->bodyParts.size(), 4u);
    float ahead = player->pathFollower->transform()->position().z;
    for (auto& part : snake->bodyParts)
    {
        EXPECT_LT(part->position().z, ahead);
        ahead = part->position().z;
    }
    // The saw bar in the middle lane (-2, z 68) cuts two rolls, and the player's links with them.
    ASSERT_TRUE(l.RunUntil([&] { return player->pathFollower->transform()->position().z > 72.0f; }));
    EXPECT_EQ(snake->bodyParts.size(), 2u);
    EXPECT_EQ(player->dollarChildObjects.size(), 2u);
}
} // namespace
