// Camera conversions between world, viewport and screen space, rays, matrices and the main camera look-up.
#include "engine/camera/Camera.h"
#include "engine/World.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{
using engine::Camera;

// Checks the camera's conversions against each other and against values worked out by hand. The
// tests place cameras from a shared table, send points through screen, viewport and world space
// and compare the results here, component by component, with a tolerance that suits the unit.
// Screen space is 1080 by 1920 pixels and viewport space runs from 0 to 1, both starting at the
// bottom left, with z as the depth along the forward axis in world units. The main camera look-up
// is tested apart, in a world of its own.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct CameraCase
{
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
};

// Some tests pick entries by index: 0 must stay the perspective camera at the origin and 2 the
// orthographic one, since their expected values assume no offset or rotation. The turned entries
// catch mistakes that an identity rotation would hide.
const CameraCase kCameras[] = {
    {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}},
    {"perspective tilted and turned", false, {3, 8, -12}, {35, -50, 10}},
    {"orthographic at origin", true, {0, 0, 0}, {0, 0, 0}},
    {"orthographic tilted and turned", true, {-4, 6, 2}, {60, 120, -5}},
};

class CameraSpaces : public ::testing::Test
{
  protected:
    engine::World world{{"", 1}};

    // Only the projection kind and the pose are set. The tests rely on the defaults for the rest:
    // 1080 by 1920 pixels, 60 degrees of vertical field of view and an orthographic size of 5.
    Camera* MakeCamera(const CameraCase& c)
    {
        auto* go = world.CreateGameObject(c.name);
        go->transform()->SetPosition(c.position);
        go->transform()->SetEulerAngles(c.euler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = c.orthographic;
        return cam;
    }
};

TEST_F(CameraSpaces, ScreenAndViewportPointsRoundTripThroughWorldSpace)
{
    // The centre, two opposite corners at near and far depths, and a point outside the screen. The
    // last one shows that the conversions do not clamp.
    const glm::vec3 screenPoints[] = {{540, 960, 10}, {0, 0, 0.5f}, {1080, 1920, 250}, {-200, 2500, 3}};
    for (const CameraCase& c : kCameras)
    {
        Camera* cam = MakeCamera(c);
        for (glm::vec3 s : screenPoints)
        {
            // This local point hides the fixture's world of the same name inside the loop.
            const glm::vec3 world = cam->ScreenToWorldPoint(s);
            ExpectNear(cam->WorldToScreenPoint(world), s, 1e-2f, c.name);
            // Dividing by the screen size turns pixels into viewport units, while the depth passes
            // through unchanged: (540, 960, 10) becomes (0.5, 0.5, 10).
            const glm::vec3 viewport(s.x / 1080.0f, s.y / 1920.0f, s.z);
            ExpectNear(cam->ViewportToWorldPoint(viewport), world, 1e-3f, c.name);
            ExpectNear(cam->WorldToViewportPoint(world), viewport, 1e-4f, c.name);
            // The depth of a screen point is its distance along the camera's forward axis.
            EXPECT_NEAR(cam->DepthOf(world), s.z, 1e-3f) << c.name;
        }
    }
}

TEST_F(CameraSpaces, ViewAndProjectionMatricesAgreeWithThePointConversions)
{
    const glm::vec3 worldPoints[] = {{0, 0, 20}, {4, -3, 9}, {-7, 12, 40}};
    for (const CameraCase& c : kCameras)
    {
        Camera* cam = MakeCamera(c);
        const glm::mat4 clipFromWorld = cam->projectionMatrix() * cam->viewMatrix();
        for (glm::vec3 p : worldPoints)
        {
            // The listed points are in camera space. Rotating and then shifting them puts them in
            // front of each camera, so p.z is the expected depth whatever the pose.
            const glm::vec3 world = c.position + cam->transform()->rotation() * p;
            const glm::vec4 clip = clipFromWorld * glm::vec4(world, 1.0f);
            // The perspective divide. It must come before the comparison, because clip coordinates
            // are still scaled by w.
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            const glm::vec3 viewport = cam->WorldToViewportPoint(world);
            // Normalised coordinates run from -1 to 1 and the viewport from 0 to 1, so -1 maps to
            // 0, 0 to 0.5 and 1 to 1.
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f) << c.name;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f) << c.name;
            // The viewport's z is a distance in world units and not the normalised depth, so it is
            // compared with p.z and not with ndc.z.
            EXPECT_NEAR(viewport.z, p.z, 1e-3f) << c.name;
        }
        // Depth maps the near plane to -1 and the far plane to +1.
        const glm::vec3 fwd = cam->transform()->forward();
        for (auto [depth, expected] :
             {std::pair{cam->nearClipPlane, -1.0f}, std::pair{cam->farClipPlane, 1.0f}})
        {
            const glm::vec4 clip = clipFromWorld * glm::vec4(c.position + fwd * depth, 1.0f);
            EXPECT_NEAR(clip.z / clip.w, expected, 1e-3f) << c.name;
        }
    }
}

TEST_F(CameraSpaces, EdgesOfTheViewLandOnTheViewportBorders)
{
    // Perspective, 60 degrees vertical: at depth d the top edge is d * tan(30 degrees) above the axis.
    Camera* persp = MakeCamera(kCameras[0]);
    const float depth = 10.0f;
    // 10 * tan(30 degrees) is about 5.774. The width follows from the aspect ratio 1080 / 1920 =
    // 0.5625, which gives about 3.248.
    const float halfHeight = depth * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    ExpectNear(persp->WorldToViewportPoint({0, halfHeight, depth}), {0.5f, 1.0f, depth}, 1e-5f, "top");
    ExpectNear(persp->WorldToViewportPoint({-halfWidth, -halfHeight, depth}), {0, 0, depth}, 1e-5f,
               "bottom-left");
    ExpectNear(persp->WorldToScreenPoint({halfWidth, 0, depth}), {1080, 960, depth}, 1e-2f,
               "right, in pixels");

    // Orthographic, size 5: the view is 10 units high whatever the depth.
    Camera* ortho = MakeCamera(kCameras[2]);
    // Half the width is 5 * 0.5625 = 2.8125. The large depth of 77 would shrink the result if a
    // perspective divide slipped in.
    ExpectNear(ortho->WorldToViewportPoint({5.0f * 1080.0f / 1920.0f, 5, 77}), {1, 1, 77}, 1e-5f,
               "ortho top-right");
    ExpectNear(ortho->WorldToScreenPoint({0, -5, 1}), {540, 0, 1}, 1e-3f, "ortho bottom");
}

TEST_F(CameraSpaces, RaysThroughTheCentreFollowTheForwardAxisAndCornerRaysHitTheirPixels)
{
    for (const CameraCase& c : kCameras)
    {
        Camera* cam = MakeCamera(c);
        const glm::vec3 fwd = cam->transform()->forward();
        const engine::Ray centre = cam->ScreenPointToRay({540, 960});
        ExpectNear(centre.direction, fwd, 1e-5f, c.name);
        // Rays start on the near plane, not at the camera's position, for both kinds of
        // projection.
        ExpectNear(centre.origin, c.position + fwd * cam->nearClipPlane, 1e-4f, c.name);

        const engine::Ray corner = cam->ScreenPointToRay({1080, 0});
        // Unit length makes the ray parameter a distance. A corner ray in perspective leans away
        // from the forward axis and needs about 1.2 units of length for each unit of depth, so the
        // step below divides by the dot product. For an orthographic camera that product is 1.
        EXPECT_NEAR(glm::length(corner.direction), 1.0f, 1e-5f) << c.name;
        // Walking the ray to depth 50 ends on the world point under the same pixel at that depth.
        const float along = (50.0f - cam->DepthOf(corner.origin)) / glm::dot(corner.direction, fwd);
        ExpectNear(cam->WorldToScreenPoint(corner.GetPoint(along)), {1080, 0, 50}, 1e-2f, c.name);
    }
}

TEST_F(CameraSpaces, BadSettingsGiveFiniteResults)
{
    Camera* cam = MakeCamera(kCameras[0]);
    // No width, a negative height, no field of view and a near plane beyond the far one: used as
    // they are, these would put zeros or wrong signs into the divisions of the projection.
    cam->pixelWidth = 0;
    cam->pixelHeight = -5;
    cam->fieldOfView = 0.0f;
    cam->nearClipPlane = 5.0f;
    cam->farClipPlane = 1.0f;
    const glm::mat4 m = cam->projectionMatrix() * cam->viewMatrix();
    // The index walks all 16 elements, column first as glm stores them: i = 6 is column 1, row 2.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(m[i / 4][i % 4]));
    // At z = 0 the point has no depth, so the perspective divide would be by zero.
    const glm::vec3 onCameraPlane = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(onCameraPlane.x) && std::isfinite(onCameraPlane.y));
    EXPECT_TRUE(std::isfinite(cam->ScreenPointToRay({10, 10}).direction.x));
}

TEST(CameraMain, IsTheFirstEnabledCameraTaggedMainCamera)
{
    engine::World world({"", 1});
    EXPECT_EQ(Camera::Main(world), nullptr);

    // Made before the others and enabled, so it would be found first if the tag were not checked.
    auto* untagged = world.CreateGameObject("Untagged")->AddComponent<Camera>();
    auto* first = world.CreateGameObject("First");
    first->tag = "MainCamera";
    auto* firstCam = first->AddComponent<Camera>();
    auto* second = world.CreateGameObject("Second");
    second->tag = "MainCamera";
    auto* secondCam = second->AddComponent<Camera>();
    ASSERT_NE(untagged, nullptr);

    EXPECT_EQ(Camera::Main(world), firstCam);
    firstCam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), secondCam);
    // An inactive object rules its camera out even though the component itself is still enabled.
    // With the first camera disabled, none is left.
    second->SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    firstCam->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), firstCam);
    // No step follows, so the look-up must skip the object while it is only marked. The second
    // camera is still inactive and cannot take over.
    world.Destroy(first);
    EXPECT_EQ(Camera::Main(world), nullptr) << "an object marked for destruction is skipped at once";
}
} // namespace
