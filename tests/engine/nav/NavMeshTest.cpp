// Ground navigation: planning status and shape (straight, around obstacles, off the ground, across
// surfaces, a marked ground layer), re-planning after obstacles move, and agents arriving, stopping, turning
// and holding. Heights come from the voxelised ground: up to one voxel (kVoxel) above the surface.
#include "engine/nav/NavMesh.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ShapeRenderer.h"

#include <gtest/gtest.h>

namespace
{
using namespace engine;

// Slack for height checks: a planned corner or a warped agent may sit this far above the true
// surface, so the tests add only 1e-4 for float error on top of it.
constexpr float kVoxel = 0.05f;

// Leaves y out, so an agent standing up to a voxel above its target still measures 0 from it and
// arrival checks can use tight limits.
float Xz(glm::vec3 a, glm::vec3 b)
{
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// One world and its navigation system per test. The builders return raw pointers to components
// that live in that world, so none of them may be used after the Ground is gone.
struct Ground
{
    World world{{"", 1}};
    // Must stay declared after `world`: members initialise in declaration order, and this
    // reference is obtained from it.
    NavMeshSystem& nav = world.GetSystem<NavMeshSystem>();

    // `size` is the full x and z extent centred on `at`: {10, 10} at the origin covers -5..5 on
    // both axes.
    NavMeshSurface* Surface(glm::vec3 at, glm::vec2 size)
    {
        auto* s = world.CreateGameObject("Ground")->AddComponent<NavMeshSurface>();
        s->transform()->SetPosition(at);
        s->size = size;
        return s;
    }
    // `size` holds full extents too: {2, 1, 8} at the origin blocks x -1..1 and z -4..4, which is
    // why the matching AvoidsBox call passes {1, 4}.
    NavMeshObstacle* Obstacle(glm::vec3 at, glm::vec3 size)
    {
        auto* o = world.CreateGameObject("Crate")->AddComponent<NavMeshObstacle>();
        o->transform()->SetPosition(at);
        o->size = size;
        return o;
    }
    NavMeshAgent* Agent(glm::vec3 at)
    {
        auto* a = world.CreateGameObject("Zombie")->AddComponent<NavMeshAgent>();
        a->transform()->SetPosition(at);
        return a;
    }
    // Advances in whole 1/30 s steps until the summed time reaches `seconds`. A part step counts
    // as a whole one and float rounding in `t` can add another, so assert on bounds or settled
    // states, not on an exact step count.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f)
            world.Step(1.0f / 30.0f);
    }
};

// True when no point of the path's segments lies inside the box (x, z half extents around `center`).
bool AvoidsBox(const NavMeshPath& path, glm::vec2 center, glm::vec2 half)
{
    // A path with fewer than two corners has no segment and passes as avoiding the box, so check
    // the path's status before relying on the result.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        for (int k = 0; k <= 100; ++k)
        {
            // Each segment is tested at 101 evenly spaced points, ends included; a 10 m segment is
            // therefore probed every 0.1 m, and a cut across a corner shorter than that could slip
            // through.
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], k / 100.0f);
            // `center.y` carries the z coordinate. The comparisons are strict, so a path running
            // exactly along the box's edge still counts as outside.
            if (std::abs(p.x - center.x) < half.x && std::abs(p.z - center.y) < half.y) return false;
        }
    return true;
}

TEST(NavMeshPlanning, StraightPathIsCompleteWithTwoCorners)
{
    Ground g;
    g.Surface({0, 0, 0}, {20, 20});
    NavMeshPath path;
    EXPECT_EQ(g.nav.CalculatePath({-5, 0, 1}, {5, 0, -1}, 0.5f, path), NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_LT(glm::distance(path.corners.front(), glm::vec3(-5, 0, 1)), kVoxel + 1e-4f);
    EXPECT_LT(glm::distance(path.corners.back(), glm::vec3(5, 0, -1)), kVoxel + 1e-4f);
    // Both ends lie at the same height, so the length equals the flat distance, sqrt(10² + 2²) =
    // 10.198.
    EXPECT_NEAR(path.Length(), glm::distance(glm::vec2(-5, 1), glm::vec2(5, -1)), 1e-4f);
}

TEST(NavMeshPlanning, PathGoesAroundAnObstacleAndFollowsItWhenItMoves)
{
    Ground g;
    g.Surface({0, 0, 0}, {20, 20});
    NavMeshObstacle* wall = g.Obstacle({0, 0, 0}, {2, 1, 8});
    NavMeshPath path;
    ASSERT_EQ(g.nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, 0.5f, path), NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners.size(), 2u);
    // The straight line would be 10 m. Rounding the wall's end with 0.5 m of clearance, by way of
    // (-1.5, 4.5) and (1.5, 4.5), takes about 5.7 + 3 + 5.7 = 14.4 m, which fits between the two
    // bounds.
    EXPECT_GT(path.Length(), 10.5f);
    EXPECT_LT(path.Length(), 16.0f) << "string pulling keeps it close to the shortest way round";
    EXPECT_TRUE(AvoidsBox(path, {0, 0}, {1.0f, 4.0f}));

    // The wall now covers z 2..10 and leaves the line z = 0 free. Nothing asks for a rebuild here:
    // the next CalculatePath has to notice the move by itself.
    wall->transform()->SetPosition({0, 0, 6});
    ASSERT_EQ(g.nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, 0.5f, path), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.size(), 2u) << "the grid is rebuilt after the obstacle moved away";

    // Carving is switched off before the wall returns to the middle, so the straight path below
    // can only come from the flag and not from the wall's position.
    wall->carving = false;
    wall->transform()->SetPosition({0, 0, 0});
    ASSERT_EQ(g.nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, 0.5f, path), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.size(), 2u) << "a non-carving obstacle does not change planning";
}

// A level's road on the ground layer with a crate on it and a lawn far off: marked by its layer,
// the road bakes with the crate standing in the way and the lawn is left out; unmarked, every
// shape is ground, the lawn too.
TEST(NavMeshPlanning, AGroundLayerBakesTheRoadAndWhatStandsOnItNotTheScenery)
{
    for (const char* layer : {"Ground", ""})
    {
        SCOPED_TRACE(*layer ? "marked" : "every shape");
        // This test needs the content directory, unlike the ones using Ground, because layer names
        // are looked up in the project loaded from it.
        World world{{ZEFA_CONTENT_DIR, 1}};
        GameObject* level = world.CreateGameObject("Level");
        auto shape = [&](const char* name, glm::vec3 at, glm::vec3 size, const char* onLayer)
        {
            GameObject* o = world.CreateGameObject(name);
            o->transform()->SetParent(level->transform());
            o->transform()->SetPosition(at);
            o->layer = world.content().project().LayerOf(onLayer);
            o->AddComponent<ShapeRenderer>()->size = size;
        };
        // Centred at -0.1 and 0.2 thick, the road has its top at y 0, where the crate's underside
        // also lies. Road x -3..3 less crate x -1..1 leaves 2 m on each side, room enough for a
        // radius of 0.5.
        shape("Road", {0, -0.1f, 0}, {6, 0.2f, 30}, "Ground");
        shape("Crate", {0, 0.75f, 0}, {2, 1.5f, 1}, "Default");
        shape("Lawn", {60, -0.1f, 0}, {20, 0.2f, 20}, "Default");
        auto* surface = level->AddComponent<NavMeshSurface>();
        surface->collectShapes = true;
        surface->groundLayer = layer;
        auto& nav = world.GetSystem<NavMeshSystem>();

        NavMeshPath path;
        ASSERT_EQ(nav.CalculatePath({0, 0, -10}, {0, 0, 10}, 0.5f, path), NavMeshPathStatus::PathComplete);
        EXPECT_TRUE(AvoidsBox(path, {0, 0}, {1.0f, 0.5f})) << "round the crate";
        glm::vec3 hit;
        // The crate's top face is at 0.75 + 0.75 = 1.5, exactly the height of the queried point.
        EXPECT_FALSE(nav.SamplePosition({0, 1.5f, 0}, 0.2f, 0.5f, hit)) << "not on the crate's top";
        // `!*layer` is true only for the empty name, the pass in which the lawn has to be
        // walkable.
        EXPECT_EQ(nav.SamplePosition({60, 0, 0}, 0.5f, 0.5f, hit), !*layer) << "the lawn";
    }
}

TEST(NavMeshPlanning, StatusAcrossSurfacesGapsAndOffGroundPoints)
{
    struct Case
    {
        const char* name;
        glm::vec3 from, to;
        NavMeshPathStatus status;
    };
    Ground g;
    g.Surface({0, 0, 0}, {10, 10});  // x -5..5
    g.Surface({9, 0, 0}, {8, 4});    // x 5..13, joined to the first
    g.Surface({30, 0, 0}, {10, 10}); // an island
    g.Surface({0, 0, 60}, {3, 3});   // a stepping stone, 2 m square once eroded by the radius
    const Case cases[] = {
        {"across two joined surfaces", {-3, 0, 0}, {11, 0, 0}, NavMeshPathStatus::PathComplete},
        {"target off the ground", {0, 0, 0}, {0, 0, 40}, NavMeshPathStatus::PathPartial},
        {"target on an island", {0, 0, 0}, {30, 0, 0}, NavMeshPathStatus::PathPartial},
        {"start off the ground", {0, 0, 40}, {0, 0, 0}, NavMeshPathStatus::PathInvalid},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        EXPECT_EQ(g.nav.CalculatePath(c.from, c.to, 0.5f, path), c.status);
        // A start off the ground yields no corners at all, unlike a partial path, which still
        // leads somewhere; reading `back()` here would be undefined.
        if (c.status == NavMeshPathStatus::PathInvalid)
        {
            EXPECT_TRUE(path.corners.empty());
            continue;
        }
        ASSERT_FALSE(path.corners.empty());
        if (c.status == NavMeshPathStatus::PathPartial)
        {
            // It ends at the walkable point nearest the target, inside the ground the start stands on.
            const glm::vec3 end = path.corners.back();
            EXPECT_LE(end.x, 13.0f);
            // For the target at z 40 the stepping stone, starting at z 58.5, is nearer (18.5 m)
            // than this ground's edge at z 5 (35 m). The bound shows that only ground reachable
            // from the start is considered for the end point.
            EXPECT_LE(std::abs(end.z), 5.0f);
            EXPECT_GT(glm::distance(end, c.to), 4.0f);
            glm::vec3 hit;
            EXPECT_TRUE(g.nav.SamplePosition(end, 0.1f, 0.5f, hit));
        }
    }
    glm::vec3 stone;
    EXPECT_TRUE(g.nav.SamplePosition({0, 0, 60}, 0.1f, 0.5f, stone)) << "small ground is kept";
    // Off the ground as a whole: the agent refuses the destination and keeps no path.
    NavMeshAgent* lost = g.Agent({0, 0, 40});
    EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
    EXPECT_FALSE(lost->hasPath());
    EXPECT_FALSE(lost->Warp({0, 0, 40}));
    // Half a metre above the surface is close enough to warp. The agent is put on the ground
    // rather than at the height given, as the next check shows.
    EXPECT_TRUE(lost->Warp({1, 0.5f, 1}));
    EXPECT_LT(glm::distance(lost->transform()->position(), glm::vec3(1, 0, 1)), kVoxel + 1e-4f);
}

TEST(NavMeshAgentMotion, ArrivesStopsWithinStoppingDistanceAndFacesItsMotion)
{
    Ground g;
    g.Surface({0, 2, 0}, {30, 30}); // raised ground: agents walk at y 2
    NavMeshAgent* a = g.Agent({-10, 0, 0});
    a->stoppingDistance = 1.5f;
    // Agent and destination are both given at y 0, 2 m below the surface, and still have to be
    // matched to the ground above them.
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    // Measured to the destination itself: the stopping distance of 1.5 is not taken off. The path
    // is ready as soon as SetDestination returns, before any step has run.
    EXPECT_NEAR(a->remainingDistance(), 20.0f, 1e-3f);
    g.Run(0.5f);
    EXPECT_GT(a->velocity().x, 0.0f);
    EXPECT_LE(glm::length(a->velocity()), a->speed + 1e-3f);
    // Centre 2.025 with a tolerance of 0.025 expresses the one-sided range 2.0..2.05: up to a
    // voxel above the surface, never below it.
    EXPECT_NEAR(a->transform()->position().y, 2.0f + kVoxel / 2, kVoxel / 2 + 1e-4f);
    g.Run(10.0f);
    const glm::vec3 p = a->transform()->position();
    EXPECT_LE(a->remainingDistance(), a->stoppingDistance + 1e-3f);
    // The check before this one would also pass for an agent that ran on to the target, so this
    // one pins the resting place to 1.5 m from it.
    EXPECT_NEAR(Xz(p, glm::vec3(10, 2, 0)), 1.5f, 0.05f) << "it stops short rather than overshooting";
    EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    EXPECT_GT(a->transform()->forward().x, 0.99f) << "turned toward +x from its initial +z facing";
}

TEST(NavMeshAgentMotion, IsStoppedHoldsTheAgentAndKeepsItsPath)
{
    Ground g;
    g.Surface({0, 0, 0}, {30, 30});
    g.Obstacle({0, 0, 0}, {2, 1, 8});
    NavMeshAgent* a = g.Agent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    g.Run(1.0f);
    const glm::vec3 held = a->transform()->position();
    a->isStopped = true;
    g.Run(2.0f);
    // `held` was read before the stop, so exact equality means the agent halts on the spot, with
    // no braking distance and no drift over 2 s.
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(a->hasPath());
    // Resumed through the setter although it was stopped through the field: both have to act on
    // the same state. No new destination is given, so the kept path must carry the agent on.
    a->SetStopped(false);
    g.Run(12.0f);
    EXPECT_LT(Xz(a->transform()->position(), glm::vec3(8, 0, 0)), 0.05f);

    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    // Without a path the distance reads exactly 0, so a small remainingDistance() alone does not
    // prove arrival; hasPath() tells the two apart.
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}
} // namespace
