// Scene queries: ray hits per shape, layer masks and trigger filtering, overlap spheres, and the
// broadphase agreeing with a brute-force check on a crowded level.
#include "PhysicsFixture.h"
#include "physics/Geometry.h"
#include <random>
#include <set>

namespace physics_test
{
namespace
{
// Checks rays and overlap spheres two ways: against answers worked out by hand on tiny scenes, and
// against a loop that tests each collider of a crowded scene through physics::MakeShape,
// Separation and RayCast. The table test makes one shape per row, casts at it and destroys it. The
// layered tests share a stack built in SetUp and narrow queries by mask and trigger setting.
// Queries read the poses of the last step or SyncTransforms, so a test that moves a collider must
// do one of these before it expects to find it there.
class PhysicsQueryTest : public PhysicsFixture
{
  protected:
    // The project root is the data folder beside this source file, which gives the layer tests
    // their layer names. __FILE__ is the path as passed to the compiler, so a relative one only
    // resolves from the matching working directory.
    PhysicsQueryTest() : PhysicsFixture(std::filesystem::path(__FILE__).parent_path() / "data") {}
};

TEST_F(PhysicsQueryTest, RayHitDistanceAndNormalPerShape)
{
    // The ray for this row runs along the box's own turned x axis, so it meets a face squarely at
    // 5 - 0.5 = 4.5 and the normal is turnedX itself.
    const glm::quat turned = QuatFromEuler({0, 45, 0});
    const glm::vec3 turnedX = turned * glm::vec3(1, 0, 0);
    struct Case
    {
        const char* name;
        std::function<Collider*(PhysicsQueryTest&)> make;
        glm::vec3 origin, direction;
        float maxDistance;
        std::optional<float> distance; // none: no hit
        glm::vec3 normal;
    };
    auto box = [](glm::vec3 scale, glm::quat rot)
    {
        // Captures by copy because the returned function runs in the loop below, long after scale
        // and rot have gone out of scope.
        return [=](PhysicsQueryTest& t)
        {
            auto* c = t.Make<BoxCollider>("Shape", {});
            c->transform()->SetLocalScale(scale);
            c->transform()->SetRotation(rot);
            return c;
        };
    };
    auto sphere = [](float scale)
    {
        return [=](PhysicsQueryTest& t)
        {
            auto* c = t.Make<SphereCollider>("Shape", {});
            c->transform()->SetLocalScale(glm::vec3(scale));
            return c;
        };
    };
    auto capsule = [](int direction, glm::vec3 center)
    {
        return [=](PhysicsQueryTest& t)
        {
            // With the default size the rows expect a radius of 0.5 (side hit at 5 - 0.5) and a
            // half length of 1 (cap hit at 5 - 1). Direction 1 stands along y, 2 along z.
            auto* c = t.Make<CapsuleCollider>("Shape", {});
            c->direction = direction;
            c->center = center;
            return c;
        };
    };
    const float inf = std::numeric_limits<float>::infinity();
    const glm::quat none(1, 0, 0, 0);
    // Distances are in metres even when the direction is not unit length: {3, 0, 0} still gives 5
    // - 1 = 4. For the off-centre sphere the ray passes 0.3 above the middle, so it enters
    // sqrt(0.25 - 0.09) = 0.4 before the centre, and the normal is (-0.4, 0.3) / 0.5. A ray that
    // starts inside a shape, has no direction or has a negative length must miss.
    const std::vector<Case> cases = {
        {"box face", box(glm::vec3(1), none), {-5, 0, 0}, {1, 0, 0}, inf, 4.5f, {-1, 0, 0}},
        {"box scaled", box({2, 1, 1}, none), {-5, 0.2f, 0}, {3, 0, 0}, inf, 4.0f, {-1, 0, 0}},
        {"box turned", box(glm::vec3(1), turned), turnedX * 5.0f, -turnedX, inf, 4.5f, turnedX},
        {"box from below", box(glm::vec3(1), none), {0.3f, -3, 0.3f}, {0, 1, 0}, inf, 2.5f, {0, -1, 0}},
        {"sphere scaled", sphere(2.0f), {0, 5, 0}, {0, -1, 0}, inf, 4.0f, {0, 1, 0}},
        {"sphere off centre", sphere(1.0f), {-5, 0.3f, 0}, {1, 0, 0}, inf, 5.0f - 0.4f, {-0.8f, 0.6f, 0}},
        {"capsule side", capsule(1, {}), {-5, 0.5f, 0}, {1, 0, 0}, inf, 4.5f, {-1, 0, 0}},
        {"capsule cap", capsule(1, {}), {0, 5, 0}, {0, -1, 0}, inf, 4.0f, {0, 1, 0}},
        {"capsule along z", capsule(2, {}), {0, 0, -5}, {0, 0, 1}, inf, 4.0f, {0, 0, -1}},
        {"capsule with centre", capsule(1, {0, 1, 0}), {0, 5, 0}, {0, -1, 0}, inf, 3.0f, {0, 1, 0}},
        {"too short", box(glm::vec3(1), none), {-5, 0, 0}, {1, 0, 0}, 4.4f, std::nullopt, {}},
        {"pointing away", sphere(1.0f), {-5, 0, 0}, {-1, 0, 0}, inf, std::nullopt, {}},
        {"starts inside", sphere(1.0f), {0.1f, 0, 0}, {1, 0, 0}, inf, std::nullopt, {}},
        {"zero direction", sphere(1.0f), {-5, 0, 0}, {0, 0, 0}, inf, std::nullopt, {}},
        {"negative distance", sphere(1.0f), {-5, 0, 0}, {1, 0, 0}, -1.0f, std::nullopt, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collider* shape = c.make(*this);
        const auto hit = physics().Raycast(c.origin, c.direction, c.maxDistance);
        // ASSERT leaves the test on a mismatch, so past this line a hit means c.distance holds a
        // value and can be dereferenced.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (hit)
        {
            EXPECT_EQ(hit->collider, shape);
            EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
            EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
            // Normalizing is needed for the row with a direction of length 3, and the
            // zero-direction row never gets here because it has no hit.
            EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * *c.distance), 0,
                        1e-4f);
        }
        // The next row's shape is made at the same origin, so this one has to go first or the ray
        // could meet both.
        world.DestroyImmediate(shape->gameObject());
    }
}

class PhysicsLayeredQueryTest : public PhysicsQueryTest
{
  protected:
    // Seen from y = 10, the surfaces lie at distances 5.5 (pickup, top at 4.5), 8 (player, top at
    // 2) and 10 (ground, top at 0). The expected orders and distances below rest on these numbers.
    void SetUp() override
    {
        // Stacked under a ray from y = 10: a trigger, a player, the ground.
        ground = Make<BoxCollider>("Ground", {0, -0.5f, 0});
        ground->size = {10, 1, 10};
        ground->gameObject()->layer = LayerMask::NameToLayer("Ground");
        player = Make<CapsuleCollider>("Player", {0, 1, 0});
        player->gameObject()->layer = LayerMask::NameToLayer("Player");
        pickup = Make<SphereCollider>("Pickup", {0, 4, 0}, true);
        pickup->gameObject()->layer = LayerMask::NameToLayer("Trigger");
    }
    // UseGlobal leaves the choice about triggers to physics().queriesHitTriggers, while Ignore and
    // Collide override it for one call.
    std::string FirstHit(int mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal)
    {
        const auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, mask, q);
        return hit ? hit->collider->name() : "none";
    }
    BoxCollider* ground = nullptr;
    CapsuleCollider* player = nullptr;
    SphereCollider* pickup = nullptr;
};

TEST_F(PhysicsLayeredQueryTest, LayerNamesComeFromTheProject)
{
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "Trigger");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit, so "Water" leaves just bits 1 and 3, which is 2 | 8 = 10.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Trigger", "Water"}), (1 << 1) | (1 << 3));
}

TEST_F(PhysicsLayeredQueryTest, RaycastHonoursLayerMaskAndTriggerInteraction)
{
    using Q = QueryTriggerInteraction;
    const int all = LayerMask::kAllLayers;
    EXPECT_EQ(FirstHit(all), "Pickup");
    EXPECT_EQ(FirstHit(all, Q::Ignore), "Player");
    EXPECT_EQ(FirstHit(LayerMask::GetMask({"Ground"})), "Ground");
    EXPECT_EQ(FirstHit(LayerMask::GetMask({"Ground", "Player"})), "Player");
    EXPECT_EQ(FirstHit(LayerMask::kNothing), "none");
    // With the global switch off the plain query passes through the pickup, yet an explicit
    // Collide still finds it.
    physics().queriesHitTriggers = false;
    EXPECT_EQ(FirstHit(all), "Player");
    EXPECT_EQ(FirstHit(all, Q::Collide), "Pickup");

    // Hits are expected nearest first. The size check is an ASSERT because the lines after it
    // index the vector.
    const auto hits = physics().RaycastAll({0, 10, 0}, {0, -1, 0}, 100.0f, all, Q::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, pickup);
    EXPECT_NEAR(hits[1].distance, 10.0f - 2.0f, 1e-4f);
    EXPECT_EQ(hits[2].collider, ground);
    EXPECT_NEAR(hits[2].distance, 10.0f, 1e-4f);
    EXPECT_EQ(physics().RaycastAll({0, 10, 0}, {0, -1, 0}, 100.0f, LayerMask::GetMask({"Player"})).size(),
              1u);
}

TEST_F(PhysicsLayeredQueryTest, OverlapSphereHonoursLayerMaskAndSeesMovesAfterSync)
{
    // A set makes the comparison independent of the order in which colliders are returned, but it
    // would also hide one returned twice.
    auto names = [](const std::vector<Collider*>& cs)
    {
        std::set<std::string> out;
        for (Collider* c : cs)
            out.insert(c->name());
        return out;
    };
    // The sphere spans y -0.3 to 0.7, so it reaches the ground's top and the player's lower cap,
    // both at 0, but not the pickup, whose underside is at 3.5.
    EXPECT_EQ(names(physics().OverlapSphere({0, 0.2f, 0}, 0.5f)),
              (std::set<std::string>{"Ground", "Player"}));
    EXPECT_EQ(names(physics().OverlapSphere({0, 0.2f, 0}, 0.5f, LayerMask::GetMask({"Player"}))),
              (std::set<std::string>{"Player"}));
    // Queries see the last step's poses until synced.
    player->transform()->SetPosition({20, 1, 0});
    // The ground ends at x = 5, so only the player could be found here, and its new pose has not
    // been synced yet.
    EXPECT_EQ(names(physics().OverlapSphere({20, 1, 0}, 0.5f)), std::set<std::string>{});
    physics().SyncTransforms();
    EXPECT_EQ(names(physics().OverlapSphere({20, 1, 0}, 0.5f)), (std::set<std::string>{"Player"}));
    // A collider removed since is never reported, synced or not.
    world.DestroyImmediate(player->gameObject());
    EXPECT_EQ(names(physics().OverlapSphere({20, 1, 0}, 0.5f)), std::set<std::string>{});
}

TEST_F(PhysicsQueryTest, BroadphaseAgreesWithBruteForceOnACrowdedLevel)
{
    // A 60 m square of mixed shapes and sizes, a floor spanning it, triggers and kinematic bodies.
    std::mt19937 rng(7);
    // The fixed seed repeats the same sequence on each run, so a failing ray number can be looked
    // at again.
    std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.2f, 3.0f), angle(0.0f, 360.0f),
        unit(0, 1);
    std::vector<Collider*> all;
    auto* floor = Make<BoxCollider>("Floor", {0, -0.5f, 0});
    floor->size = {60, 1, 60};
    Record(floor);
    all.push_back(floor);
    for (int i = 0; i < 600; ++i)
    {
        const glm::vec3 p(pos(rng), size(rng) - 0.5f, pos(rng));
        const std::string name = "C" + std::to_string(i);
        Collider* c = nullptr;
        const float kind = unit(rng);
        if (kind < 0.4f)
        {
            auto* b = Make<BoxCollider>(name, p);
            b->size = {size(rng), size(rng), size(rng)};
            c = b;
        }
        else if (kind < 0.7f)
        {
            auto* s = Make<SphereCollider>(name, p);
            s->radius = size(rng) * 0.5f;
            c = s;
        }
        else
        {
            auto* k = Make<CapsuleCollider>(name, p);
            // The product is cast to 0, 1 or 2; the modulo folds a 3 back to 0 should rounding
            // make unit return exactly 1.
            k->direction = static_cast<int>(unit(rng) * 3.0f) % 3;
            c = k;
        }
        c->transform()->SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        c->isTrigger = unit(rng) < 0.3f;
        if (unit(rng) < 0.2f) AddBody(c, true);
        // Each collider has its own recorder, so one overlap is written from both sides, as "A
        // Enter B" and "B Enter A".
        Record(c);
        all.push_back(c);
    }
    const Lines lines = StepOnce();
    std::set<std::pair<std::string, std::string>> reported;
    for (const std::string& l : lines)
    {
        // Splits at the first and last space, which works because no name here contains one: "C12
        // Enter Floor" has a = 3 and b = 9, leaving "Enter" between them. This is the first step,
        // so Stay or Exit would be an error.
        const auto a = l.find(' '), b = l.rfind(' ');
        ASSERT_EQ(l.substr(a + 1, b - a - 1), "Enter");
        reported.emplace(l.substr(0, a), l.substr(b + 1));
    }
    std::set<std::pair<std::string, std::string>> expected;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = 0; j < all.size(); ++j)
        {
            Collider *a = all[i], *b = all[j];
            // A pair reports only if at least one side is a trigger and at least one has a body; a
            // static trigger over a static box stays silent. Both (i, j) and (j, i) are visited to
            // match the two-sided recording.
            if (i == j || !(a->isTrigger || b->isTrigger) ||
                !(a->attachedRigidbody() || b->attachedRigidbody()))
                continue;
            glm::vec3 n;
            const auto sa = physics::MakeShape(*a, a->transform()->localToWorldMatrix());
            const auto sb = physics::MakeShape(*b, b->transform()->localToWorldMatrix());
            // Negative separation means the shapes penetrate, so a pair that just touches at 0 is
            // not expected.
            if (physics::Separation(sa, sb, n) < 0.0f) expected.emplace(a->name(), b->name());
        }
    // Keeps the comparison from passing on two nearly empty sets.
    EXPECT_GT(expected.size(), 50u);
    EXPECT_EQ(reported, expected);

    // Rays in every direction: the grid walk finds the same nearest hit as testing every collider.
    for (int r = 0; r < 300; ++r)
    {
        const glm::vec3 o(pos(rng) * 1.3f, size(rng) * 2.0f, pos(rng) * 1.3f);
        // Subtracting 0.7 from y tilts more rays downwards, towards the floor and the shapes on
        // it.
        const glm::vec3 d = glm::normalize(glm::vec3(unit(rng) - 0.5f, unit(rng) - 0.7f, unit(rng) - 0.5f));
        float best = 40.0f;
        Collider* want = nullptr;
        for (Collider* c : all)
        {
            float t;
            glm::vec3 n;
            // best serves as the ray's length and shrinks with each nearer hit. It starts at 40,
            // the same limit as the Raycast below, so both sides give up at the same distance.
            if (physics::RayCast(physics::MakeShape(*c, c->transform()->localToWorldMatrix()), o, d, best, t,
                                 n) &&
                t < best)
            {
                best = t;
                want = c;
            }
        }
        const auto hit = physics().Raycast(o, d, 40.0f);
        // Two misses compare as null with null, so rays that hit nothing are checked as well.
        ASSERT_EQ(hit ? hit->collider : nullptr, want) << "ray " << r;
        if (hit)
        {
            EXPECT_NEAR(hit->distance, best, 1e-4f);
        }
    }
}
} // namespace
} // namespace physics_test
