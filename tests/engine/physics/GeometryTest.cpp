// Shape-vs-shape separation and push-out normals, on standalone colliders under a given pose.
#include "physics/Geometry.h"
#include "engine/Transform.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace engine;
using physics::Shape;

// Turns a pose and a few dimensions into a world-space Shape, then checks the signed distance,
// push-out normal and bounds computed from it. No world or game object is needed: the helpers
// below fill in a temporary collider and pass it to MakeShape with the pose's matrix. That
// collider is gone when the helper returns, so the Shape has to stand on its own.
struct Pose
{
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
    glm::mat4 Matrix() const
    {
        // Applied right to left: scale along the shape's own axes, then turn, then move. Another
        // order would skew a turned shape or scale its position.
        return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(QuatFromEuler(euler)) *
               glm::scale(glm::mat4(1.0f), scale);
    }
};

Shape Sphere(Pose p, float r = 0.5f)
{
    SphereCollider c;
    c.radius = r;
    return physics::MakeShape(c, p.Matrix());
}
Shape Box(Pose p, glm::vec3 size = glm::vec3(1.0f))
{
    BoxCollider c;
    c.size = size;
    return physics::MakeShape(c, p.Matrix());
}
// Direction 0, 1 or 2 picks x, y or z as the long axis. Height runs from end to end with the caps
// included, so the default reaches 1 m either way from the centre.
Shape Capsule(Pose p, int direction = 1, float height = 2.0f, float r = 0.5f)
{
    CapsuleCollider c;
    c.direction = direction;
    c.height = height;
    c.radius = r;
    return physics::MakeShape(c, p.Matrix());
}

TEST(PhysicsGeometry, SeparationAndPushOutNormalPerShapePair)
{
    // Half the diagonal of a unit square: how far a unit box turned 45 degrees about y reaches
    // along x.
    const float s = 0.70710678f;
    struct Case
    {
        const char* name;
        Shape a, b;
        float separation;
        glm::vec3 normal; // from b towards a
    };
    // Negative means overlap. The scaled sphere has radius 0.5 * 3 = 1.5, so 1.5 - 1.5 - 0.5 =
    // -0.5. With the sphere's centre inside the box at x 0.3, the nearest face is 0.2 away and the
    // radius adds 0.5, giving -0.7. In the swapped case the normal still points from b to a, hence
    // -y for the box underneath.
    const std::vector<Case> cases = {
        {"spheres apart", Sphere({{2, 0, 0}}), Sphere({}), 1.0f, {1, 0, 0}},
        {"sphere scaled by its largest axis",
         Sphere({{1.5f, 0, 0}, {}, {1, 3, 1}}),
         Sphere({}),
         -0.5f,
         {1, 0, 0}},
        {"parallel capsules", Capsule({{1.5f, 0.3f, 0}}), Capsule({}), 0.5f, {1, 0, 0}},
        {"crossing capsules", Capsule({{0, 0.8f, 0}}, 0), Capsule({}, 2), -0.2f, {0, 1, 0}},
        {"capsule cap on sphere", Capsule({{0, 1.4f, 0}}), Sphere({}), -0.1f, {0, 1, 0}},
        {"sphere off a box face", Sphere({{1.2f, 0, 0}}), Box({}), 0.2f, {1, 0, 0}},
        {"sphere off a box corner",
         Sphere({{1, 1, 1}}),
         Box({}),
         0.8660254f - 0.5f,
         {0.57735f, 0.57735f, 0.57735f}},
        {"sphere centre inside a box", Sphere({{0.3f, 0, 0}}), Box({}), -0.7f, {1, 0, 0}},
        {"box under a sphere (order swapped)", Box({}), Sphere({{0, 0.9f, 0}}), -0.1f, {0, -1, 0}},
        {"capsule lying on a box", Capsule({{0, 0.9f, 0}}, 0, 3.0f), Box({}), -0.1f, {0, 1, 0}},
        {"capsule axis through a box", Capsule({{0.4f, 0, 0}}), Box({}), -0.6f, {1, 0, 0}},
        {"capsule beside a turned box",
         Capsule({{1.2f, 0, 0}}),
         Box({{}, {0, 45, 0}}),
         1.2f - s - 0.5f,
         {1, 0, 0}},
        {"boxes overlapping", Box({{0.9f, 0, 0}}), Box({}), -0.1f, {1, 0, 0}},
        {"boxes apart", Box({{0, -1.5f, 0}}), Box({}), 0.5f, {0, -1, 0}},
        {"box corner into a face", Box({}), Box({{1.2f, 0, 0}, {0, 45, 0}}), 1.2f - s - 0.5f, {-1, 0, 0}},
        {"scaled box", Box({{0, 0, 1.4f}, {}, {1, 1, 2}}), Box({}), -0.1f, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec3 n;
        EXPECT_NEAR(physics::Separation(c.a, c.b, n), c.separation, 2e-3f);
        // The distance between the vectors checks direction and unit length at once.
        EXPECT_NEAR(glm::distance(n, c.normal), 0.0f, 2e-3f) << n.x << " " << n.y << " " << n.z;
    }
}

TEST(PhysicsGeometry, BoundsFollowScaleAndRotation)
{
    // Turning about y widens the box along x to 0.707 but leaves its half height at 0.5.
    const physics::Aabb turned = Box({{1, 0, 0}, {0, 45, 0}}).Bounds();
    EXPECT_NEAR(turned.max.x, 1.0f + 0.70710678f, 1e-5f);
    EXPECT_NEAR(turned.max.y, 0.5f, 1e-5f);
    // Uneven scale on purpose: the thickness follows the larger of the two sideways axes and the
    // height follows the long axis, so mixing them up changes a bound.
    const physics::Aabb capsule = Capsule({{0, 0, 0}, {}, {1, 2, 3}}, 1, 2.0f, 0.5f).Bounds();
    // Radius 0.5 * max(1, 3); half height 1 * 2 = 2 end to end.
    EXPECT_NEAR(capsule.max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.max.y, 2.0f, 1e-5f);
}
} // namespace
