// The runner's ragdoll in level 1: run into the first cube, be smashed by its kill trigger, fall
// against the cube and the road and come to rest on them, not through them.
#include "engine/physics/Collider.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/level/LevelFixture.h"
#include "game/player/ZefaPlayerController.h"
#include <gtest/gtest.h>

namespace
{
TEST(PlayerRagdoll, ASmashedRunnerFallsAgainstTheCubeAndRestsOnTheRoad)
{
    testing_support::LevelWorld w;
    w.Start();
    game::ZefaPlayerController* player = w.gm()._zefaPlayerController.Get();
    ASSERT_NE(player, nullptr);
    engine::ActiveRagdoll* ragdoll = player->ragdollMaster.Get();
    ASSERT_EQ(ragdoll->muscles.size(), 15u) << "the runner's skeleton makes the ragdoll";
    EXPECT_EQ(ragdoll->mode, engine::RagdollMode::Disabled) << "no bodies while running";

    // Level 1's first cube stands at x 2.5, its face toward the runner at z 17.5.
    engine::Transform* root = player->transform()->root();
    root->SetPosition({2.5f, 0, 14.0f});
    player->_ANIMATOR->SetTrigger("Run");
    for (int i = 0; i < 60 && !player->gameEnded; ++i)
    {
        root->Translate({0, 0, 9.0f / 60.0f});
        w.Frames(1);
    }
    ASSERT_TRUE(player->gameEnded) << "the kill trigger smashed the runner";
    EXPECT_EQ(ragdoll->mode, engine::RagdollMode::Active);
    EXPECT_EQ(ragdoll->state(), engine::RagdollState::Dead);
    EXPECT_GT(ragdoll->muscles[0].rigidbody->velocity.z, 4.0f) << "thrown with the runner's speed";

    w.Frames(240);
    float lowest = 1e9f;
    for (const engine::Muscle& m : ragdoll->muscles)
    {
        SCOPED_TRACE(m.name);
        const glm::vec3 p = m.bone()->position();
        EXPECT_LT(p.z, 18.5f) << "not through the cube";
        for (engine::Collider* c : m.bone()->gameObject()->GetComponents<engine::Collider>())
            lowest = std::min(lowest, c->bounds().min().y);
        EXPECT_NEAR(glm::distance(m.target->position(), p), 0.0f, 1e-3f)
            << "the drawn runner lies with its body";
    }
    EXPECT_GT(lowest, -0.05f) << "on the road, not through it";
    EXPECT_LT(ragdoll->muscles[0].bone()->position().y, 0.6f) << "fallen";
}
} // namespace
