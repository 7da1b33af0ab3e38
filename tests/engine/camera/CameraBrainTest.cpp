// The live virtual camera choice and the brain's blends: progress, easing, cuts, overrides, time scale,
// and a camera rig loaded from content.
#include "engine/camera/CameraBrain.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using engine::CameraBlendDefinition;
using engine::CameraBlendStyle;
using engine::CameraBrain;
using engine::VirtualCamera;

// Builds a small world with one real camera and its brain, adds virtual cameras by priority, steps
// time and reads back what the camera shows. The live virtual camera gives the target pose and
// field of view; during a world step the brain carries the real camera there by a cut or a blend.
// The step that notices a switch still shows the starting pose at progress 0, and its own time
// does not count. That is why the tests take one step to start a blend and then further steps to
// measure it.
class CameraBrainTest : public ::testing::Test
{
  protected:
    engine::World world{{"", 1}};
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

    void SetUp() override
    {
        cameraObject = world.CreateGameObject("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        brain = cameraObject->AddComponent<CameraBrain>();
        // With a linear blend of one second, the seconds stepped after the switch equal both the
        // progress and the weight, so the expected positions can be worked out by hand.
        brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    }

    // The x position tells the cameras apart: a blend weight can be read straight from cameraX.
    // The order of calls matters too, because on equal priority the camera enabled last wins.
    VirtualCamera* MakeVcam(const char* name, float x, int priority, float fov = 60.0f, bool active = true)
    {
        auto* go = world.CreateGameObject(name);
        go->SetActive(active);
        go->transform()->SetPosition({x, 0, 0});
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }

    float cameraX() const { return cameraObject->transform()->position().x; }
};

// No world step is taken here, so each query must reflect the priorities and enabled states of
// that very moment.
TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTiesGoToTheLatestEnabled)
{
    auto& system = world.GetSystem<engine::CameraSystem>();
    EXPECT_EQ(system.LiveVirtualCamera(), nullptr);
    VirtualCamera* low = MakeVcam("Low", 0, 5);
    VirtualCamera* high = MakeVcam("High", 0, 20);
    VirtualCamera* mid = MakeVcam("Mid", 0, 10);
    EXPECT_EQ(system.LiveVirtualCamera(), high) << "made later but lower priority does not win";

    VirtualCamera* rival = MakeVcam("Rival", 0, 20);
    EXPECT_EQ(system.LiveVirtualCamera(), rival);
    // Switching off and on again renews the place in the enabling order. Both cameras have
    // priority 20, so only that order can move the choice from the rival back to this one.
    high->SetEnabled(false);
    high->SetEnabled(true);
    EXPECT_EQ(system.LiveVirtualCamera(), high) << "re-enabling an equal makes it live again";
    EXPECT_TRUE(high->IsLive());
    EXPECT_FALSE(rival->IsLive());

    // With this one inactive and the rival lowered to 1, priorities 5, 10 and 1 remain and the 10
    // wins.
    high->gameObject()->SetActive(false);
    rival->priority = 1;
    EXPECT_EQ(system.LiveVirtualCamera(), mid) << "priority changes count at once";
    // The destroyed object must drop out without waiting for a step, which leaves 5 against the
    // rival's 1.
    world.Destroy(mid->gameObject());
    EXPECT_EQ(system.LiveVirtualCamera(), low);
}

TEST_F(CameraBrainTest, FirstVirtualCameraIsACutThenTheBrainFollowsItsPose)
{
    VirtualCamera* a = MakeVcam("A", 3, 10, 45);
    // The default blend lasts a second, so a blend from the origin would still show x = 0 after
    // this step. Reading 3 proves the cut.
    world.Step(0.1f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FLOAT_EQ(cameraX(), 3.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);

    a->transform()->SetPosition({4, 1, 2});
    // A yaw of 90 degrees turns the forward axis from +Z to +X, which the dot product below
    // checks.
    a->transform()->SetEulerAngles({0, 90, 0});
    world.Step(0.1f);
    EXPECT_NEAR(glm::distance(cameraObject->transform()->position(), glm::vec3(4, 1, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(cameraObject->transform()->forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST_F(CameraBrainTest, LinearBlendMovesPoseAndFieldOfViewInProportionToTime)
{
    MakeVcam("A", 0, 10, 40);
    world.Step(0.1f);
    // The higher priority makes this one live. The distances are chosen for easy sums: x runs from
    // 0 to 10 and the field of view from 40 to 80.
    MakeVcam("B", 10, 20, 80);

    world.Step(0.25f); // the switch frame shows the old pose
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->ActiveBlendProgress(), 0.0f);
    EXPECT_FLOAT_EQ(cameraX(), 0.0f);

    // Half of the one second has passed: x = 0 + 0.5 * 10 = 5 and the field of view is 40 + 0.5 *
    // 40 = 60. The 0.25 s of the switch step is not included.
    world.Step(0.5f);
    EXPECT_NEAR(brain->ActiveBlendProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(cameraX(), 5.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);

    // This reaches the full second. A finished blend reports progress 1, not 0, and the values are
    // exactly those of the target.
    world.Step(0.5f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->ActiveBlendProgress(), 1.0f);
    EXPECT_FLOAT_EQ(cameraX(), 10.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(CameraBrainTest, EaseInOutIsSlowAtTheEndsAndHalfWayAtMidTime)
{
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 2.0f};
    MakeVcam("A", 0, 10);
    world.Step(0.1f);
    MakeVcam("B", 10, 20);
    world.Step(0.1f);

    world.Step(0.5f); // a quarter of the time: smoothstep(0.25) = 0.15625
    // Progress is the plain share of time, 0.5 s of 2 s, before easing. Only the pose goes through
    // the curve, hence x = 10 * 0.15625.
    EXPECT_NEAR(brain->ActiveBlendProgress(), 0.25f, 1e-5f);
    EXPECT_NEAR(cameraX(), 1.5625f, 1e-4f);
    world.Step(0.5f);
    EXPECT_NEAR(cameraX(), 5.0f, 1e-4f);
}

TEST(CameraBlendCurves, EveryStyleRunsFromZeroToOneWithItsOwnShape)
{
    using S = CameraBlendStyle;
    for (S s : {S::EaseInOut, S::EaseIn, S::EaseOut, S::HardIn, S::HardOut, S::Linear})
    {
        EXPECT_FLOAT_EQ(engine::EvaluateBlend(s, 0.0f), 0.0f) << static_cast<int>(s);
        EXPECT_FLOAT_EQ(engine::EvaluateBlend(s, 1.0f), 1.0f) << static_cast<int>(s);
        float previous = 0.0f;
        // Adding 0.05 repeatedly gathers rounding error and may miss 1 exactly, so the end value
        // has its own check above. The loop only proves that the weight never falls back.
        for (float t = 0.05f; t <= 1.0f; t += 0.05f)
        {
            const float w = engine::EvaluateBlend(s, t);
            EXPECT_GE(w, previous) << static_cast<int>(s) << " at " << t;
            previous = w;
        }
    }
    // Early in a blend: hard in < ease in < ease-in-out < linear < ease out < hard out.
    const float q = 0.2f;
    // Listed from slowest to fastest start, so comparing neighbours is enough to prove the whole
    // order. At 0.2, for instance, smoothstep gives 0.104, below the linear 0.2.
    const S order[] = {S::HardIn, S::EaseIn, S::EaseInOut, S::Linear, S::EaseOut, S::HardOut};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(engine::EvaluateBlend(order[i - 1], q), engine::EvaluateBlend(order[i], q)) << i;
    // A cut has full weight from the start, so the target is shown without waiting for time to
    // pass.
    EXPECT_FLOAT_EQ(engine::EvaluateBlend(S::Cut, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::EvaluateBlend(S::Linear, 7.0f), 1.0f) << "progress beyond the end is clamped";
}

TEST_F(CameraBrainTest, CutsSwitchAtOnce)
{
    // Two ways to ask for a cut: the style, whose 3 seconds must be ignored, and a blend style
    // with no duration, which must not divide by zero.
    const CameraBlendDefinition cuts[] = {{CameraBlendStyle::Cut, 3.0f}, {CameraBlendStyle::Linear, 0.0f}};
    MakeVcam("A", 0, 10);
    world.Step(0.1f);
    int priority = 20;
    for (const CameraBlendDefinition& cut : cuts)
    {
        brain->defaultBlend = cut;
        // The priority doubles as the x position. The second round uses 30 and so beats the camera
        // left over from the first round at 20.
        MakeVcam("Next", static_cast<float>(priority), priority);
        world.Step(0.1f);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_FLOAT_EQ(cameraX(), static_cast<float>(priority));
        priority += 10;
    }
}

TEST_F(CameraBrainTest, NextBlendReplacesTheDefaultForOneSwitchOnly)
{
    VirtualCamera* a = MakeVcam("A", 0, 10);
    world.Step(0.1f);
    // The override is set before the new camera exists and waits until a switch uses it up.
    brain->SetNextBlend({CameraBlendStyle::Linear, 4.0f});
    VirtualCamera* b = MakeVcam("B", 10, 20);
    world.Step(0.1f);
    // One second of four gives 0.25. Under the one-second default the blend would already be over.
    world.Step(1.0f);
    EXPECT_NEAR(brain->ActiveBlendProgress(), 0.25f, 1e-5f);
    world.Step(3.0f);
    EXPECT_FALSE(brain->IsBlending());

    b->priority = 0; // back to A with the default (1 s)
    world.Step(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    // Half a second gives 0.5 only if the default is back in force; a leftover override would give
    // 0.125.
    world.Step(0.5f);
    EXPECT_NEAR(brain->ActiveBlendProgress(), 0.5f, 1e-5f);

    brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f}; // the game swaps the default at run time
    b->priority = 30;
    world.Step(0.1f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(cameraX(), 10.0f);
}

TEST_F(CameraBrainTest, LosingTheTargetMidBlendBlendsOnFromTheShownPose)
{
    MakeVcam("A", 0, 10);
    world.Step(0.1f);
    VirtualCamera* b = MakeVcam("B", 10, 20);
    world.Step(0.1f);
    world.Step(0.5f);
    ASSERT_NEAR(cameraX(), 5.0f, 1e-4f);

    b->gameObject()->SetActive(false); // A is live again: no jump, a new blend from x = 5
    world.Step(0.1f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->ActiveBlendProgress(), 0.0f);
    EXPECT_NEAR(cameraX(), 5.0f, 1e-4f);
    // The new blend runs from x = 5 to A at 0, so half of its second leaves 2.5. Restarting from
    // B's position would give 5 instead.
    world.Step(0.5f);
    EXPECT_NEAR(cameraX(), 2.5f, 1e-4f);

    // With every virtual camera gone the camera stays where it was.
    world.Destroy(brain->ActiveVirtualCamera()->gameObject());
    // B is inactive and A destroyed, so no target is left. The brain must drop its pointer and end
    // the blend rather than finish it towards a camera that is gone.
    world.Step(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(brain->IsBlending());
    world.Step(0.5f);
    EXPECT_NEAR(cameraX(), 2.5f, 1e-4f);

    // The next one blends in from there (only the very first is a cut).
    MakeVcam("C", -10, 10);
    world.Step(0.1f);
    // Half way from 2.5 to -10 is 2.5 - 6.25 = -3.75, which shows that the blend began at the held
    // pose.
    world.Step(0.5f);
    EXPECT_NEAR(cameraX(), -3.75f, 1e-4f);
}

TEST_F(CameraBrainTest, BlendsRunInScaledTimeUnlessToldToIgnoreIt)
{
    for (bool ignore : {false, true})
    {
        SCOPED_TRACE(ignore ? "unscaled" : "scaled");
        // A world of its own for each pass keeps the stopped clock and the earlier cameras out of
        // the next one.
        engine::World w({"", 1});
        auto* go = w.CreateGameObject("Cam");
        auto* b = go->AddComponent<CameraBrain>();
        b->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
        b->ignoreTimeScale = ignore;
        w.CreateGameObject("A")->AddComponent<VirtualCamera>();
        w.Step(0.1f);
        w.CreateGameObject("B")->AddComponent<VirtualCamera>()->priority = 20;
        w.Step(0.1f);
        // Time is stopped only after the switch step, so the blend is already running. The next
        // 0.5 s then counts in full when the scale is ignored and not at all otherwise.
        w.time.timeScale = 0.0f;
        w.Step(0.5f);
        EXPECT_NEAR(b->ActiveBlendProgress(), ignore ? 0.5f : 0.0f, 1e-5f);
    }
}

TEST_F(CameraBrainTest, FollowAndLookAtPlaceTheVirtualCamera)
{
    auto* target = world.CreateGameObject("Player");
    target->transform()->SetPosition({2, 0, 5});
    VirtualCamera* v = MakeVcam("Follow", 0, 10);
    v->follow = target->transform();
    // Added to the target's position: (2, 0, 5) + (0, 3, -6) = (2, 3, -1). The target is not
    // rotated, so this does not test whether the offset turns with it.
    v->followOffset = {0, 3, -6};
    v->lookAt = target->transform();
    world.Step(0.1f);
    const glm::vec3 expected(2, 3, -1);
    EXPECT_NEAR(glm::distance(cameraObject->transform()->position(), expected), 0.0f, 1e-5f);
    const glm::vec3 aim = glm::normalize(glm::vec3(2, 0, 5) - expected);
    EXPECT_NEAR(glm::dot(cameraObject->transform()->forward(), aim), 1.0f, 1e-5f);

    world.Destroy(target); // a target that goes away leaves the last pose
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_NEAR(glm::distance(cameraObject->transform()->position(), expected), 0.0f, 1e-5f);
}

TEST(CameraContent, ARigOfCameraBrainAndVirtualCameraLoadsAndRuns)
{
    // The component types must be registered before the content that names them is loaded.
    engine::RegisterEngineTypes();
    // The data folder is found from this source file's own path, so the working directory of the
    // test run does not matter.
    engine::World world({std::filesystem::path(__FILE__).parent_path() / "data", 1});
    engine::ContentError error;
    engine::GameObject* rig = world.content().Instantiate("CameraRig", nullptr, &error);
    ASSERT_NE(rig, nullptr) << error.ToString();

    engine::Camera* main = engine::Camera::Main(world);
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->farClipPlane, 300.0f);
    auto* brain = main->GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::HardOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.75f);

    auto* vcam = rig->transform()->Find("FollowCam")->gameObject()->GetComponent<VirtualCamera>();
    EXPECT_EQ(vcam->priority, 15);
    ASSERT_TRUE(vcam->follow);
    // The reference must lead to the Player inside this very instance of the rig.
    EXPECT_EQ(vcam->lookAt.Get(), rig->transform()->Find("Player"));

    // One step is enough although the rig sets a 0.75 s blend, because the first virtual camera is
    // a cut.
    world.Step(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), vcam);
    EXPECT_NEAR(glm::distance(main->transform()->position(), glm::vec3(0, 4, 2)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(main->fieldOfView, 40.0f);
}
} // namespace
