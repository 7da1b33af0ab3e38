// Agents on the crowd: around a wall baked from drawn shapes, many through one gap without
// overlapping, in and out of the crowd, moved from outside, and the same run twice alike.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/ShapeRenderer.h"

#include <gtest/gtest.h>

namespace
{
using namespace engine;

constexpr float kDt = 1.0f / 30.0f;

float Xz(glm::vec3 a, glm::vec3 b)
{
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A 20 x 30 m floor with a wall across z = 0 (1 m thick, 2 m high), drawn with shapes and baked
// from them; `gap` metres are left open round x = 0 (none: the wall ends 2 m short of the +x edge).
struct Yard
{
    World world{{"", 1}};
    NavMeshSystem& nav = world.GetSystem<NavMeshSystem>();
    GameObject* root = world.CreateGameObject("Yard");

    explicit Yard(float gap)
    {
        Box({0, -0.25f, 0}, {20, 0.5f, 30});
        if (gap > 0.0f)
        {
            const float side = (20.0f - gap) / 2.0f;
            Box({-10 + side / 2, 1, 0}, {side, 2, 1});
            Box({10 - side / 2, 1, 0}, {side, 2, 1});
        }
        else
            Box({-2, 1, 0}, {16, 2, 1}); // x -10..6
        root->AddComponent<NavMeshSurface>()->collectShapes = true;
    }
    void Box(glm::vec3 at, glm::vec3 size)
    {
        GameObject* box = world.CreateGameObject("Box");
        box->transform()->SetParent(root->transform());
        box->transform()->SetPosition(at);
        box->AddComponent<ShapeRenderer>()->size = size;
    }
    NavMeshAgent* Agent(glm::vec3 at, float radius = 0.4f)
    {
        auto* a = world.CreateGameObject("Zombie")->AddComponent<NavMeshAgent>();
        a->transform()->SetPosition(at);
        a->radius = radius;
        return a;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += kDt)
            world.Step(kDt);
    }
};

TEST(NavCrowd, AnAgentWalksAroundAWallToTheOtherSide)
{
    Yard yard(0.0f);
    NavMeshPath path;
    ASSERT_EQ(yard.nav.CalculatePath({-4, 0, -5}, {-4, 0, 5}, 0.4f, path), NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.Length(), 2 * glm::distance(glm::vec2(-4, -5), glm::vec2(6.5f, 0)) - 0.5f)
        << "round the wall's end at x 6, not through it";
    EXPECT_LT(path.Length(), 26.0f);
    for (glm::vec3 c : path.corners)
        EXPECT_LT(c.y, 0.5f) << "on the floor, not on the wall's top";

    NavMeshAgent* a = yard.Agent({-4, 0, -5});
    ASSERT_TRUE(a->SetDestination({-4, 0, 5}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    bool crossedWall = false;
    for (int i = 0; i < 30 * 20; ++i)
    {
        yard.world.Step(kDt);
        const glm::vec3 p = a->transform()->position();
        crossedWall = crossedWall || (p.x < 6.0f && std::abs(p.z) < 0.5f);
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(Xz(a->transform()->position(), {-4, 0, 5}), 0.05f);
    EXPECT_LT(a->remainingDistance(), 0.05f);
}

// A chaser's path step: a complete path is followed as planned, anything else becomes a destination
// the crowd heads for (here a target on the wall's top, which no floor reaches).
TEST(NavCrowd, ChaserTakesACompletePathOrHeadsForTheNearestReachablePoint)
{
    struct Case
    {
        const char* name;
        glm::vec3 target;
        NavMeshPathStatus status;
        glm::vec3 restsNear;
    };
    const Case cases[] = {
        {"reachable behind the wall", {-4, 0, 5}, NavMeshPathStatus::PathComplete, {-4, 0, 5}},
        {"on the wall's top, near its face", {-4, 2, -0.3f}, NavMeshPathStatus::PathPartial, {-4, 0, -1.25f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Yard yard(0.0f);
        NavMeshAgent* a = yard.Agent({-4, 0, -5});
        NavMeshPath path;
        EXPECT_EQ(a->CalculatePath(c.target, path), true);
        EXPECT_EQ(path.status, c.status);
        if (path.status == NavMeshPathStatus::PathComplete)
            EXPECT_TRUE(a->SetPath(path));
        else
            EXPECT_TRUE(a->SetDestination(c.target));
        EXPECT_EQ(a->pathStatus(), c.status);
        yard.Run(15.0f);
        // Partial: it heads for where the floor ends, the baked radius (0.5 m) short of the wall's
        // face, and rests within its own radius of that edge.
        EXPECT_LT(Xz(a->transform()->position(), c.restsNear), a->radius * 1.1f + 0.01f);
        EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
        EXPECT_LT(a->transform()->position().y, 0.5f);
    }
}

TEST(NavCrowd, TwentyAgentsThroughOneGapNeverOverlap)
{
    Yard yard(2.0f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i)
    {
        NavMeshAgent* a = yard.Agent(
            {-6.0f + static_cast<float>(i % 5) * 3.0f, 0, -12.0f + static_cast<float>(i / 5) * 2.0f});
        a->speed = 3.0f;
        ASSERT_TRUE(a->SetDestination({0, 0, 12}));
        agents.push_back(a);
    }
    float closest = 1e9f;
    for (int frame = 0; frame < 30 * 40; ++frame)
    {
        yard.world.Step(kDt);
        for (std::size_t i = 0; i < agents.size(); ++i)
        {
            const glm::vec3 p = agents[i]->transform()->position();
            EXPECT_FALSE(std::abs(p.z) < 0.5f && std::abs(p.x) > 1.0f) << "agent " << i << " in the wall";
            for (std::size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, Xz(p, agents[j]->transform()->position()));
        }
    }
    // Two radii of 0.4 m apart is touching: pressed together in the gap, they keep at least that.
    EXPECT_GE(closest, 0.8f) << closest;
    int through = 0;
    for (NavMeshAgent* a : agents)
        through += a->transform()->position().z > 2.0f ? 1 : 0;
    EXPECT_EQ(through, 20);
}

TEST(NavCrowd, DisablingWarpingAndGrowingTheCrowd)
{
    Yard yard(2.0f);
    NavMeshAgent* a = yard.Agent({-5, 0, -10});
    ASSERT_TRUE(a->SetDestination({5, 0, -10}));
    yard.Run(0.5f);
    a->SetEnabled(false);
    const glm::vec3 held = a->transform()->position();
    yard.Run(1.0f);
    EXPECT_EQ(a->transform()->position(), held) << "out of the crowd while disabled";
    a->SetEnabled(true);
    yard.Run(1.0f);
    EXPECT_GT(a->transform()->position().x, held.x + 1.0f) << "back in, it goes on to its destination";

    // Moved by a script: the crowd takes it up from there.
    a->transform()->SetPosition({-5, 0, 10});
    ASSERT_TRUE(a->SetDestination({5, 0, 10}));
    yard.Run(6.0f);
    EXPECT_LT(Xz(a->transform()->position(), {5, 0, 10}), 0.05f);

    // More agents than the first crowd holds, and a wider one: all are placed and walk.
    std::vector<NavMeshAgent*> many;
    for (int i = 0; i < 80; ++i)
        many.push_back(yard.Agent(
            {-9.0f + static_cast<float>(i % 10) * 1.5f, 0, 3.0f + static_cast<float>(i / 10) * 1.4f},
            i == 79 ? 1.5f : 0.3f));
    for (NavMeshAgent* m : many)
        ASSERT_TRUE(m->SetDestination({0, 0, -12}));
    yard.Run(1.0f);
    for (NavMeshAgent* m : many)
        EXPECT_GT(glm::length(m->velocity()), 0.1f);
}

TEST(NavCrowd, TheSameRunTwiceEndsBitForBitAlike)
{
    auto run = []
    {
        Yard yard(2.0f);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 12; ++i)
        {
            agents.push_back(yard.Agent({-5.0f + static_cast<float>(i), 0, -10}));
            agents.back()->SetDestination({0, 0, 10});
        }
        yard.Run(5.0f);
        std::vector<glm::vec3> at;
        for (NavMeshAgent* a : agents)
            at.push_back(a->transform()->position());
        return at;
    };
    EXPECT_EQ(run(), run());
}
} // namespace
