// Spline evaluation: arc-length percent, lengths, projection round trips, travel and the path frame.
#include "engine/spline/SplineComputer.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using engine::SplineComputer;
using engine::SplineDirection;
using engine::SplineType;

// Checks path geometry on SplineComputer components living in a real World. Tests build a path
// through the fixture, which sets the public fields directly, and then query it by percent,
// distance or position. No Rebuild follows that setup, so the first query has to work from the
// fields as they stand. Later edits to the points or the transform take effect through Rebuild or
// on the next World step, and both routes are exercised.
constexpr double kPi = 3.14159265358979323846;

// The tolerance is absolute and applies to each axis on its own, so paths much larger than these
// few metres may need a wider one.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct SplineTest : ::testing::Test
{
    // The content path is empty because these tests build their objects in code and load nothing.
    engine::World world{{{}, 1}};

    // Returns a raw pointer that tests use but never delete. Several paths in one test share the
    // name "Path", so they must be told apart by pointer, not by name.
    SplineComputer* Make(std::vector<glm::vec3> points, SplineType type = SplineType::CatmullRom,
                         bool closed = false)
    {
        auto* s = world.CreateGameObject("Path")->AddComponent<SplineComputer>();
        s->points = std::move(points);
        s->type = type;
        s->closed = closed;
        return s;
    }

    // Spaces the points evenly in the xz plane without repeating the first one, so the path must
    // be closed to join up. With count 4 and radius 10 they are (10,0,0), (0,0,10), (-10,0,0) and
    // (0,0,-10), up to rounding.
    std::vector<glm::vec3> Circle(int count, float radius)
    {
        std::vector<glm::vec3> points;
        for (int i = 0; i < count; ++i)
        {
            const double a = 2.0 * kPi * i / count;
            points.emplace_back(radius * std::cos(a), 0.0f, radius * std::sin(a));
        }
        return points;
    }
};

TEST_F(SplineTest, PercentRunsByDistanceNotByPointIndex)
{
    // Uneven spacing: the middle point sits at 3 m of 10, so percent 0.5 is past it.
    SplineComputer* s = Make({{0, 0, 0}, {3, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    EXPECT_NEAR(s->CalculateLength(), 10.0, 1e-9);
    // Half of 10 m is 5 m, which is 2 m into the second segment. Going by point index would give
    // the middle point (3,0,0) instead.
    ExpectVec(s->EvaluatePosition(0.5), {5, 0, 0});
    ExpectVec(s->EvaluatePosition(0.2), {2, 0, 0});
    EXPECT_NEAR(s->PercentToDistance(0.7), 7.0, 1e-9);
    EXPECT_NEAR(s->DistanceToPercent(7.0), 0.7, 1e-9);
    // A curved Catmull-Rom path is walked at even speed too: equal percent steps are equal arcs.
    SplineComputer* curve = Make({{0, 0, 0}, {5, 0, 1}, {6, 0, 8}, {14, 0, 9}});
    const int steps = 200;
    const double expected = curve->CalculateLength() / steps;
    for (int i = 0; i < steps; ++i)
    {
        // Short arcs are nearly their chords, so each chord is close to length / steps.
        const double chord = glm::length(curve->EvaluatePosition((i + 1.0) / steps) -
                                         curve->EvaluatePosition(i * 1.0 / steps));
        EXPECT_NEAR(chord, expected, expected * 1e-3) << "step " << i;
    }
}

TEST_F(SplineTest, LengthsOfAStraightLineAndOfAClosedCircle)
{
    SplineComputer* line = Make({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}, {0, 0, 20}});
    EXPECT_NEAR(line->CalculateLength(), 20.0, 1e-9);
    ExpectVec(line->EvaluatePosition(0.25), {0, 0, 5});

    SplineComputer* circle = Make(Circle(16, 10.0f), SplineType::CatmullRom, true);
    // Closing adds the segment from the last point back to the first, so 16 points give 16
    // segments where an open path would have 15.
    EXPECT_EQ(circle->segmentCount(), 16);
    // The curve only approximates a circle between its points, hence half a percent of slack,
    // about 0.31 m on 62.8 m.
    EXPECT_NEAR(circle->CalculateLength(), 2.0 * kPi * 10.0, 2.0 * kPi * 10.0 * 5e-3);
    for (double p = 0.0; p < 1.0; p += 0.05)
        EXPECT_NEAR(glm::length(circle->EvaluatePosition(p)), 10.0, 0.05);
    ExpectVec(circle->EvaluatePosition(1.0), circle->EvaluatePosition(0.0));

    // The integrated table agrees with a far finer one at the default sampling.
    const double coarse = circle->CalculateLength();
    // The coarse length has to be read before this change, since both lengths come from the same
    // component.
    circle->samplesPerSegment = 2048;
    circle->Rebuild();
    EXPECT_NEAR(coarse, circle->CalculateLength(), circle->CalculateLength() * 1e-9);
}

TEST_F(SplineTest, ProjectInvertsEvaluateAndFindsTheNearestPointOffThePath)
{
    // The Bezier path is two cubic segments sharing (10,0,0), with handles in line there so the
    // direction does not jump.
    const struct
    {
        SplineType type;
        bool closed;
        std::vector<glm::vec3> points;
    } paths[] = {
        {SplineType::CatmullRom, false, {{0, 0, 0}, {4, 1, 3}, {8, 0, -2}, {12, -1, 4}, {16, 0, 0}}},
        {SplineType::Linear, false, {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}, {-2, 0, 6}}},
        {SplineType::Bezier,
         false,
         {{0, 0, 0}, {0, 0, 5}, {10, 0, 5}, {10, 0, 0}, {10, 0, -5}, {20, 0, -5}, {20, 0, 0}}},
        {SplineType::CatmullRom, true, Circle(7, 6.0f)},
    };
    for (const auto& path : paths)
    {
        SplineComputer* s = Make(path.points, path.type, path.closed);
        // Start and step keep the samples off the corners of the linear path, which lie at 4/16 =
        // 0.25 and 10/16 = 0.625 and have no single forward direction. They also stay clear of 0
        // and 1, which are the same point on a closed path.
        for (double p = 0.03; p < 0.98; p += 0.0625)
        {
            EXPECT_NEAR(s->Project(s->EvaluatePosition(p)), p, 1e-5)
                << "type " << static_cast<int>(path.type);
            // The frame is orthonormal and forward follows the curve.
            const engine::SplineSample sample = s->Evaluate(p);
            EXPECT_NEAR(glm::length(sample.forward), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(sample.forward, sample.up), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(sample.forward, sample.right), 0.0f, 1e-5f);
            const glm::vec3 ahead = s->EvaluatePosition(p + 1e-4) - s->EvaluatePosition(p);
            // A dot product above 0.999 allows about 2.5 degrees between the short chord and the
            // reported forward.
            EXPECT_GT(glm::dot(glm::normalize(ahead), sample.forward), 0.999f);
        }
    }
    SplineComputer* line = Make({{0, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    // The nearest point to (3,5,-2) is (3,0,0), 3 m along 10 m. Points beyond either end project
    // onto that end.
    EXPECT_NEAR(line->Project({3, 5, -2}), 0.3, 1e-7);
    EXPECT_NEAR(line->Project({-4, 0, 0}), 0.0, 1e-7);
    EXPECT_NEAR(line->Project({40, 1, 0}), 1.0, 1e-7);
}

TEST_F(SplineTest, TravelStopsAtOpenEndsAndWrapsOnClosedPaths)
{
    SplineComputer* open = Make({{0, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    EXPECT_NEAR(open->Travel(0.2, 3.0), 0.5, 1e-9);
    EXPECT_NEAR(open->Travel(0.2, 3.0, SplineDirection::Backward), 0.0, 1e-9);
    EXPECT_NEAR(open->Travel(0.8, 5.0), 1.0, 1e-9);
    // A negative distance moves against the given direction: 5 m minus 2 m is 3 m.
    EXPECT_NEAR(open->Travel(0.5, -2.0), 0.3, 1e-9);

    SplineComputer* square = Make({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, SplineType::Linear, true);
    EXPECT_NEAR(square->CalculateLength(), 40.0, 1e-9);
    // 36 m plus 8 m is 44 m, which wraps to 4 m of 40. The 100 m trip below is two laps and 20 m.
    EXPECT_NEAR(square->Travel(0.9, 8.0), 0.1, 1e-9);
    EXPECT_NEAR(square->Travel(0.1, 8.0, SplineDirection::Backward), 0.9, 1e-9);
    EXPECT_NEAR(square->Travel(0.0, 100.0), 0.5, 1e-9);
    ExpectVec(square->EvaluatePosition(1.25), {10, 0, 0}); // percents wrap on closed paths
}

TEST_F(SplineTest, FrameFollowsWorldUpAndLocalPointsMoveWithTheObject)
{
    SplineComputer* s = Make({{0, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    engine::SplineSample sample = s->Evaluate(0.5);
    ExpectVec(sample.forward, {1, 0, 0});
    ExpectVec(sample.up, {0, 1, 0});
    // Right is up cross forward, so a path along +x has its right side towards -z.
    ExpectVec(sample.right, {0, 0, -1});
    EXPECT_DOUBLE_EQ(sample.percent, 0.5);
    // Straight up: the frame still completes.
    SplineComputer* climb = Make({{0, 0, 0}, {0, 10, 0}}, SplineType::Linear);
    sample = climb->Evaluate(0.5);
    ExpectVec(sample.forward, {0, 1, 0});
    EXPECT_NEAR(glm::dot(sample.up, sample.right), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(sample.right), 1.0f, 1e-6f);

    s->space = engine::SplineSpace::Local;
    s->transform()->SetPosition({0, 5, 0});
    s->transform()->SetLocalScale({2, 2, 2});
    s->Rebuild();
    EXPECT_NEAR(s->CalculateLength(), 20.0, 1e-6);
    // The local midpoint (5,0,0) is doubled by the scale and then raised by 5.
    ExpectVec(s->EvaluatePosition(0.5), {10, 5, 0});
    // Moving the object is picked up on the next frame without a Rebuild.
    s->transform()->SetPosition({0, 0, 0});
    world.Step(1.0f / 60.0f);
    ExpectVec(s->EvaluatePosition(0.5), {10, 0, 0});
    // The new local leg is 10 m, doubled by the scale, so the length goes from 20 to 40. Edited
    // points are noticed by the step as well.
    s->points.push_back({10, 0, 10});
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(s->CalculateLength(), 40.0, 1e-6);
}

TEST_F(SplineTest, TooFewPointsGiveAnEmptyPathWithoutFaults)
{
    SplineComputer* none = Make({});
    none->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(none->segmentCount(), 0);
    EXPECT_EQ(none->CalculateLength(), 0.0);
    ExpectVec(none->EvaluatePosition(0.5), {1, 2, 3});
    EXPECT_EQ(none->Project({5, 5, 5}), 0.0);
    // With no length to travel, the percent comes back exactly as given.
    EXPECT_EQ(none->Travel(0.3, 10.0), 0.3);

    SplineComputer* one = Make({{4, 0, 0}}, SplineType::Bezier, true);
    ExpectVec(one->Evaluate(0.7).position, {4, 0, 0});
    EXPECT_EQ(one->CalculateLength(), 0.0);
    // Bezier points that do not fill a whole segment are left out.
    SplineComputer* partial =
        Make({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {5, 0, 5}}, SplineType::Bezier);
    EXPECT_EQ(partial->segmentCount(), 1);
    ExpectVec(partial->EvaluatePosition(1.0), {1, 0, 0});
    EXPECT_EQ(partial->Evaluate(std::nan("")).percent, 0.0);
}
} // namespace
