// The render list: what is collected, what is culled, colours, matrices and the far-to-near order.
#include "engine/render/RenderList.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh3D.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{
using engine::Color;
using engine::ShapeRenderer;

// Each test gets a fresh fixture, so its world starts with just the camera from SetUp, at its
// default pose looking along +z. Tests place renderers through Shape, build a list and compare
// ids, depths or fields. Most build it without stepping the world, so a change must show up in the
// next build on its own.
class RenderListTest : public ::testing::Test
{
  protected:
    engine::World world{{"", 1}};
    engine::Camera* camera = nullptr;

    void SetUp() override
    {
        auto* go = world.CreateGameObject("Camera");
        camera = go->AddComponent<engine::Camera>();
    }

    // Shapes are told apart by their red channel; the drawn ones, not those listed for a shadow.
    ShapeRenderer* Shape(glm::vec3 position, float id, engine::Transform* parent = nullptr)
    {
        // The parent is given at creation and the position is set afterwards in world space, so
        // the depth a test expects follows from `position` alone.
        auto* go = world.CreateGameObject("Shape", parent);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<ShapeRenderer>();
        r->color = Color{id, 0, 0, 1};
        return r;
    }

    // Builds a new list on each call, so two calls around a change compare before and after. Ids
    // come back in list order, which lets one comparison check both culling and sorting. Exact
    // float equality works because the red channel is copied through without arithmetic.
    std::vector<float> ShapeIds()
    {
        std::vector<float> ids;
        for (const auto& s : engine::BuildRenderList(world, *camera).shapes)
            if (!s.shadowOnly) ids.push_back(s.color.r);
        return ids;
    }
};

TEST_F(RenderListTest, ShapesComeFarToNearWithTheirDepth)
{
    Shape({0, 0, 5}, 0.1f);
    Shape({1, 1, 40}, 0.2f);
    Shape({-1, 0, 12}, 0.3f);
    Shape({0, -1, 12}, 0.4f); // equal depth keeps enabling order
    const engine::RenderList list = engine::BuildRenderList(world, *camera);
    ASSERT_EQ(list.shapes.size(), 4u);
    // Depth is measured along the camera's forward axis, not as straight-line distance: the shape
    // at (1, 1, 40) has depth 40, not 40.02. That is also what makes the two shapes at z = 12 a
    // tie.
    const float depths[] = {40, 12, 12, 5};
    const float ids[] = {0.2f, 0.3f, 0.4f, 0.1f};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(list.shapes[i].depth, depths[i]) << i;
        EXPECT_FLOAT_EQ(list.shapes[i].color.r, ids[i]) << i;
    }
    EXPECT_EQ(list.view, camera->viewMatrix());
    EXPECT_EQ(list.projection, camera->projectionMatrix());

    // Turning the camera round reverses the order of what it sees.
    camera->transform()->SetPosition({0, 0, 50});
    // Seen from z = 50 looking along -z, the depths become 45, 10, 38 and 38 for ids 0.1 to 0.4.
    // The tied pair keeps its order, 0.3 before 0.4, instead of being reversed.
    camera->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(ShapeIds(), (std::vector<float>{0.1f, 0.3f, 0.4f, 0.2f}));
}

TEST_F(RenderListTest, HiddenAndOutOfViewRenderersAreCulled)
{
    Shape({0, 0, 10}, 0.1f);
    Shape({0, 0, 11}, 0.2f)->SetEnabled(false);
    Shape({0, 0, 12}, 0.3f)->gameObject()->SetActive(false);
    // The child stays active itself; switching off its parent must be enough to hide it.
    auto* parent = world.CreateGameObject("Parent");
    Shape({0, 0, 13}, 0.4f, parent->transform());
    parent->SetActive(false);
    Shape({0, 0, -5}, 0.5f);                            // behind
    Shape({0, 0, 2000}, 0.6f);                          // beyond the far plane
    Shape({40, 0, 10}, 0.7f);                           // far off to the side
    Shape({0, 0, 10}, 0.8f)->gameObject()->layer = 5;   // a layer the camera skips
    // At depth 10 the view reaches 3.25 to the side, so the centre lies 3.25 beyond it. That is
    // more than the half extent of 2 but less than the half diagonal, 2 * sqrt(3) = 3.46, so it
    // takes the bounding radius to keep this shape.
    Shape({6.5f, 0, 10}, 0.9f)->size = glm::vec3(4.0f); // centre outside, edge inside
    camera->cullingMask = ~(1 << 5);
    auto* doomed = Shape({0, 0, 14}, 0.95f);
    // No step runs between this call and the next list, so a destroyed object has to drop out at
    // once, not at the end of the frame.
    world.Destroy(doomed->gameObject());

    EXPECT_EQ(ShapeIds(), (std::vector<float>{0.1f, 0.9f}));
    // All bits set brings layer 5 back. Shape 0.8 then lands between 0.1 and 0.9, since all three
    // tie at depth 10 and keep their enabling order.
    camera->cullingMask = -1;
    world.Step(0.1f);
    EXPECT_EQ(ShapeIds(), (std::vector<float>{0.1f, 0.8f, 0.9f}));
}

// One tree is reused under different suns. With the sun along (1, -1, 0) its shadow starts at (-8,
// 6) and crosses x = -3.25 at y = 1.25, inside the view. A level sun never brings the shadow down,
// so the tree stays unlisted.
TEST_F(RenderListTest, AShapeOutOfViewComesShadowOnlyWhenItsShadowFallsIntoView)
{
    // Up and to the left of the view at 10 m (the portrait view is 3.25 m wide there each way).
    ShapeRenderer* tree = Shape({-8, 6, 10}, 0.1f);
    Shape({0, 0, 10}, 0.2f);
    auto* sun = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    struct Case
    {
        const char* name;
        glm::vec3 sunFrom; // the direction the light shines along
        bool casts;
        bool listed;
    };
    const Case cases[] = {
        {"the sun throws its shadow right, into view", {1, -1, 0}, true, true},
        {"the sun throws it left, away from the view", {-1, -1, 0}, true, false},
        {"it casts no shadow", {1, -1, 0}, false, false},
        {"the sun on the horizon", {1, 0, 0}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // quatLookAt points -z along the given direction, while the engine's forward is +z, hence
        // the extra half turn about y. The up vector must not be parallel to the direction, so a
        // sun shining straight down would need another one.
        sun->transform()->SetRotation(glm::quatLookAt(glm::normalize(c.sunFrom), glm::vec3(0, 1, 0)) *
                                      glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
        ASSERT_NEAR(glm::dot(sun->transform()->forward(), glm::normalize(c.sunFrom)), 1.0f, 1e-4f);
        tree->castShadows = c.casts;
        const engine::RenderList list = engine::BuildRenderList(world, *camera);
        // The shape in the middle of the view is listed in each case; the tree is the possible
        // second entry, and it alone may be marked shadowOnly.
        ASSERT_EQ(list.shapes.size(), c.listed ? 2u : 1u);
        for (const auto& s : list.shapes)
            EXPECT_EQ(s.shadowOnly, s.color.r == 0.1f);
    }
}

// The three shapes share the same red, so a green result can only come from the material. They sit
// at depths 10, 20 and 30, so the list holds them in reverse order of creation: overridden,
// fromMaterial, plain.
TEST_F(RenderListTest, ShapeColourAndMatrixComeFromMaterialOverrideAndTransform)
{
    auto material = std::make_shared<engine::Material>();
    material->color = Color{0, 1, 0, 1};
    ShapeRenderer* plain = Shape({0, 0, 10}, 0.5f);
    ShapeRenderer* fromMaterial = Shape({0, 0, 20}, 0.5f);
    fromMaterial->material = material;
    ShapeRenderer* overridden = Shape({0, 0, 30}, 0.5f);
    overridden->material = material;
    overridden->overrideColor = true;
    overridden->shape = engine::ShapeType::Sphere;
    overridden->castShadows = false;
    overridden->size = {2, 3, 4};
    overridden->transform()->SetLocalScale({2, 1, 1});

    const engine::RenderList list = engine::BuildRenderList(world, *camera);
    ASSERT_EQ(list.shapes.size(), 3u);
    const engine::RenderShape& far = list.shapes[0];
    EXPECT_EQ(far.color, (Color{0.5f, 0, 0, 1}));
    // Overriding the colour leaves the material attached; just the colour is replaced.
    EXPECT_EQ(far.material, material.get());
    EXPECT_EQ(far.shape, engine::ShapeType::Sphere);
    EXPECT_FALSE(far.castShadows);
    // The unit cube's corner traced through: x is 0.5 * 2 * 2 = 2, y is 0.5 * 3 = 1.5, z is 0.5 *
    // 4 + 30 = 32.
    const glm::vec4 corner = far.world * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(glm::vec3(corner), glm::vec3(2, 1.5f, 32)) << "size, then scale, then position";
    EXPECT_EQ(list.shapes[1].color, material->color);
    EXPECT_EQ(list.shapes[2].color, plain->color);
    EXPECT_EQ(list.shapes[2].material, nullptr);
}

TEST_F(RenderListTest, ParticlesTextsAndLightsAreCollected)
{
    auto* fx = world.CreateGameObject("Fx");
    fx->transform()->SetPosition({0, 0, 8});
    auto* effect = fx->AddComponent<engine::ParticleEffect>();
    effect->playOnAwake = false;
    effect->burstCount = 4;
    effect->startSize = 0.3f;
    effect->startColor = Color{1, 1, 0, 1};
    effect->startSpeed = 0.0f;
    // Play comes after the settings and emits the burst at once: the four particles are expected
    // without a step, still at the emitter.
    effect->Play();

    auto* near = world.CreateGameObject("Near");
    near->transform()->SetPosition({0, 1, 3});
    near->AddComponent<engine::TextMesh3D>()->text = "near";
    auto* far = world.CreateGameObject("Far");
    far->transform()->SetPosition({0, 1, 30});
    auto* farText = far->AddComponent<engine::TextMesh3D>();
    farText->text = "far";
    farText->anchor = engine::TextMeshAnchor::LowerLeft;
    world.CreateGameObject("Empty")->AddComponent<engine::TextMesh3D>();

    auto* sun = world.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});
    sun->AddComponent<engine::Light>()->intensity = 2.0f;
    auto* off = world.CreateGameObject("Off")->AddComponent<engine::Light>();
    off->SetEnabled(false);

    const engine::RenderList list = engine::BuildRenderList(world, *camera);
    ASSERT_EQ(list.particles.size(), 4u);
    EXPECT_EQ(list.particles[0].position, glm::vec3(0, 0, 8));
    EXPECT_FLOAT_EQ(list.particles[0].size, 0.3f);
    EXPECT_EQ(list.particles[0].color, effect->startColor);
    EXPECT_FLOAT_EQ(list.particles[0].depth, 8.0f);

    ASSERT_EQ(list.texts.size(), 2u) << "an empty text draws nothing";
    // The far text was created second, so its first place comes from sorting by depth.
    EXPECT_EQ(list.texts[0].text, "far");
    EXPECT_EQ(list.texts[0].anchor, engine::TextMeshAnchor::LowerLeft);
    EXPECT_EQ(list.texts[1].text, "near");

    ASSERT_EQ(list.lights.size(), 1u);
    EXPECT_FLOAT_EQ(list.lights[0].intensity, 2.0f);
    EXPECT_NEAR(list.lights[0].direction.y, -1.0f, 1e-5f) << "pitched 90 degrees: shining straight down";

    // Reusing a list replaces its content.
    engine::RenderList reused = list;
    // The copy starts with four particles and two texts. A build that appended would leave the
    // particles in place and count four texts.
    fx->SetActive(false);
    engine::BuildRenderList(world, *camera, reused);
    EXPECT_TRUE(reused.particles.empty());
    EXPECT_EQ(reused.texts.size(), 2u);
}

TEST_F(RenderListTest, OrthographicCameraCullsByItsBox)
{
    camera->orthographic = true;
    // The size is half the view's height, so y runs from -2 to 2 at any depth: 1.8 stays visible
    // even 500 away, while 3.0 is culled at 10, where the default perspective view would show it.
    camera->orthographicSize = 2.0f;
    Shape({0, 1.8f, 500}, 0.1f);
    Shape({0, 3.0f, 10}, 0.2f);
    Shape({1.5f, 0, 10}, 0.3f); // half width is 2 * 1080 / 1920 = 1.125, plus the bounds radius
    // Together with the shape at 1.5 this brackets the bounds radius: above 0.375 to keep that
    // one, below 0.875 to drop this one.
    Shape({2.0f, 0, 10}, 0.4f);
    EXPECT_EQ(ShapeIds(), (std::vector<float>{0.1f, 0.3f}));
}
} // namespace
