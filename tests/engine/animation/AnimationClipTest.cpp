// Bone clips: curves through their keys, poses of a small skeleton at chosen times, clip events,
// cross-fades, override and additive layers, clip overrides, and the faults a clip file is refused for.
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace engine;

// Tests run the animation code on time steps they choose and read the result back from bone
// transforms. Curve and file tests build their own clips. The Puppet fixture instantiates a small
// skeleton from the data folder beside this source, mutes its layer 1, and each test then advances
// the animator by stated seconds. Bone angles are compared as Euler degrees, mostly through
// AngleX, while this probe component collects the calls clip events make. One test goes over the
// shipped clips instead and compares their baked samples with their curves.
class ClipEventProbe : public Component
{
  public:
    std::vector<std::pair<std::string, float>> hits; // what, at which animator state time
    // The animator's clock is read during the call, so the stored time is where the step ended,
    // not the time authored for the event. Without an animator on the object, -1 is stored, which
    // no playing state would report.
    void Hit(std::string what)
    {
        auto* a = GetComponent<Animator>();
        hits.emplace_back(std::move(what), a ? a->CurrentStateTime() : -1.0f);
    }
};

// Runs before each Puppet test, so the Find check keeps the probe from being registered a second
// time. It has to come before the prefab is instantiated, because the prefab carries this
// component and its events reach Hit by the registered name.
void RegisterProbe()
{
    RegisterEngineTypes();
    if (!Registry().Find("ClipEventProbe"))
        Registry().Component<ClipEventProbe>("ClipEventProbe").Op("Hit", &ClipEventProbe::Hit);
}

// The rotation of a bone away from its rest rotation, as Euler degrees.
glm::vec3 Offset(const Transform* bone, glm::quat rest)
{
    // The pose is rest * offset, so multiplying by the inverse rest on the left leaves the offset
    // in the bone's own rest frame. Swapping the factors would give a different rotation for any
    // bone whose rest is not identity.
    return EulerFromQuat(glm::inverse(rest) * bone->localRotation());
}

// Folds angles above 180 to their negative equivalent, so 300 reads as -60 and can be compared
// with key values directly. The default rest is identity, which fits bones that rest unrotated,
// such as the leg.
float AngleX(const Transform* bone, glm::quat rest = glm::quat(1, 0, 0, 0))
{
    glm::vec3 e = Offset(bone, rest);
    return e.x > 180.0f ? e.x - 360.0f : e.x;
}

TEST(ClipCurve, PassesThroughItsKeysAndHoldsBeyondThem)
{
    ClipCurve c;
    // Keys are time and value pairs; each tangent pair holds the slope arriving at the key and the
    // slope leaving it, in value per second.
    c.keys = {{0.0f, 0.0f}, {0.5f, 40.0f}, {1.0f, 10.0f}};
    c.tangents = {{0.0f, 80.0f}, {0.0f, 0.0f}, {-60.0f, 0.0f}};
    struct Case
    {
        float time, value;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 40.0f}, {1.0f, 10.0f}, {3.0f, 10.0f}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.time);
        EXPECT_NEAR(c.Evaluate(k.time), k.value, 1e-4f);
    }
    // The out-slope of the first key: 80 per second near 0.
    EXPECT_NEAR(c.Evaluate(0.001f) / 0.001f, 80.0f, 1.0f);
}

// The keys come without tangents, so Prepare has to derive them. The first and last keys share the
// value -20, and the loop is only smooth if the slope leaving the first equals the slope arriving
// at the last.
TEST(ClipCurve, SmoothSlopesNeverOvershootAPeakAndMatchAcrossTheLoopSeam)
{
    AnimationClip clip;
    clip.length = 1.0f;
    clip.loop = true;
    ClipCurve c;
    c.bone = "Leg";
    c.keys = {{0.0f, -20.0f}, {0.25f, 30.0f}, {0.5f, 10.0f}, {1.0f, -20.0f}};
    clip.curves.push_back(c);
    ASSERT_EQ(clip.Prepare(), "");
    const ClipCurve& s = clip.curves[0];
    float highest = -1e9f;
    // Step 250 lands exactly on the peak key at 0.25, so the highest sample is at least 30 and
    // anything above it is overshoot.
    for (int i = 0; i <= 1000; ++i)
        highest = std::max(highest, s.Evaluate(static_cast<float>(i) / 1000.0f));
    EXPECT_NEAR(highest, 30.0f, 1e-3f) << "flat at the peak";
    EXPECT_FLOAT_EQ(s.tangents.front().y, s.tangents.back().x) << "the loop runs on smoothly";
}

TEST(AnimationClipLoad, RefusesKeysOutOfOrderAndTangentsThatDoNotMatchTheKeys)
{
    struct Case
    {
        const char* curve;
        const char* fault;
    } cases[] = {
        {R"({"bone": "Leg", "keys": [[0.5, 1], [0.2, 2]]})", "keys are not in time order"},
        {R"({"bone": "Leg", "keys": [[0, 1], [1, 2]], "tangents": [[0, 0]]})", "1 tangents for 2 keys"},
        {R"({"bone": "", "keys": [[0, 1]]})", "names no bone"},
        {R"({"bone": "Leg", "keys": []})", "has no keys"},
    };
    RegisterEngineTypes();
    const auto root = std::filesystem::temp_directory_path() / "zefa-clip-faults";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.curve);
        // The folder is emptied for each case because every case writes the same Bad.json.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets");
        std::ofstream(root / "assets" / "Bad.json")
            << R"({"type": "AnimationClip", "fields": {"length": 1, "curves": [)" << c.curve << "]}}";
        // A world of its own per case means an asset loaded under the name Bad earlier cannot
        // answer for this one.
        World world({root, 1});
        ContentError error;
        EXPECT_EQ(world.content().LoadAsset<AnimationClip>("Bad", &error), nullptr);
        EXPECT_NE(error.ToString().find(c.fault), std::string::npos) << error.ToString();
        // The error must also name the file, so that whoever edits the content can find it.
        EXPECT_NE(error.ToString().find("Bad.json"), std::string::npos) << error.ToString();
    }
    std::filesystem::remove_all(root);
}

// Each test gets a new world and puppet, so triggers, weights and clock never carry over. The
// pointers are borrowed from the world and are not freed here.
struct Puppet : ::testing::Test
{
    World world{{std::filesystem::path(__FILE__).parent_path() / "data", 1}};
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    Transform *pelvis = nullptr, *leg = nullptr, *arm = nullptr;
    glm::quat pelvisRest{1, 0, 0, 0};
    void SetUp() override
    {
        RegisterProbe();
        go = world.Instantiate("Puppet");
        // A fatal failure in SetUp keeps the test body from running on null pointers. The last log
        // entry is printed as the likely reason, with a check for an empty log.
        ASSERT_NE(go, nullptr) << (world.log.Entries().empty() ? "" : world.log.Entries().back().text);
        animator = go->GetComponent<Animator>();
        pelvis = go->transform()->Find("Pelvis");
        leg = go->transform()->Find("Pelvis/Leg");
        arm = go->transform()->Find("Arm");
        // Must be read before the first Advance, while the bone still has its rest pose.
        pelvisRest = pelvis->localRotation();
        animator->SetLayerWeight(1, 0.0f); // the wave layer joins in its own test
    }
};

TEST_F(Puppet, BonesTakeThePoseTheKeysGiveAtEachTime)
{
    EXPECT_EQ(animator->BoundBone("Leg"), leg);
    // Advances add up, so the samples fall at 0, 0.5, 0.75 and 1.0 s. At 0.75 the leg is halfway
    // from 40 back to 0, hence 20. The first advance of 0 applies the pose without moving the
    // clock.
    struct Sample
    {
        float advance;    // seconds played since the last sample
        float legAngle;   // the key value (or the curve between keys) at that time
        float pelvisDrop; // metres below the rest height
    } samples[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 40.0f, -0.1f}, {0.25f, 20.0f, -0.05f}, {0.25f, 0.0f, 0.0f}};
    for (const Sample& s : samples)
    {
        animator->Advance(s.advance);
        SCOPED_TRACE(animator->CurrentStateTime());
        EXPECT_NEAR(AngleX(leg), s.legAngle, 0.5f);
        EXPECT_NEAR(pelvis->localPosition().y, 1.0f + s.pelvisDrop, 1e-3f);
        EXPECT_NEAR(glm::dot(pelvis->localRotation(), pelvisRest), 1.0f, 1e-5f) << "an unkeyed channel rests";
    }
}

TEST_F(Puppet, ClipEventsCallTheirOperationAtTheirTimeOncePerCycle)
{
    auto* probe = go->GetComponent<ClipEventProbe>();
    for (int frame = 0; frame < 25; ++frame) // 2.5 s in steps of 0.1: events at 0.25, 1.25, 2.25
    {
        animator->Advance(0.1f);
        // Frame 2 is the third step and moves the clock from 0.2 to 0.3, crossing 0.25. The next
        // crossings are a full cycle later, at frames 12 and 22.
        const std::size_t expected = frame < 2 ? 0 : frame < 12 ? 1 : frame < 22 ? 2 : 3;
        ASSERT_EQ(probe->hits.size(), expected) << "after frame " << frame;
    }
    for (const auto& [what, time] : probe->hits)
    {
        EXPECT_EQ(what, "step");
        // The state time wraps with the loop, so the hits at 1.3 and 2.3 s also read 0.3.
        EXPECT_NEAR(time, 0.3f, 1e-4f) << "reported on the frame that crossed 0.25";
    }
}

TEST_F(Puppet, SpeedParameterScalesThePlayback)
{
    // Half pace turns 1 s of play into 0.5 s of clip, where the leg key is 40.
    animator->SetFloat("Pace", 0.5f);
    animator->Advance(1.0f);
    EXPECT_NEAR(animator->CurrentStateTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(AngleX(leg), 40.0f, 0.5f);
    animator->SetFloat("Pace", -3.0f);
    animator->Advance(1.0f);
    EXPECT_NEAR(animator->CurrentStateTime(), 0.5f, 1e-5f) << "a negative pace holds the clip";
}

TEST_F(Puppet, ATransitionCrossFadesFromTheOldPoseToTheNew)
{
    animator->Advance(0.5f); // leg at +40
    animator->SetTrigger("Kick");
    // A tiny step takes the trigger and starts the fade while the new pose still has almost no
    // weight.
    animator->Advance(0.0001f);
    EXPECT_EQ(animator->CurrentStateName(), "Kick");
    EXPECT_NEAR(AngleX(leg), 40.0f, 0.5f) << "the fade starts from the old pose";
    animator->Advance(0.1f); // halfway, while the swing fading out has moved on to 0.6 s
    // Relies on the leg curve being the first in the swing clip. The expected angle is the even
    // mix of this value and the kick's -60.
    const float swing = world.content().LoadAsset<AnimationClip>("Clips/Swing")->curves[0].Evaluate(0.6f);
    EXPECT_NEAR(AngleX(leg), (swing - 60.0f) / 2.0f, 1.0f);
    // Together with the tiny first step this passes the 0.2 s fade, so only the kick is left.
    animator->Advance(0.1f);
    EXPECT_NEAR(AngleX(leg), -60.0f, 0.5f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(Puppet, AHeldPoseIsNotWrittenAgain)
{
    animator->SetTrigger("Kick");
    animator->Advance(0.3f); // past the fade: the kick holds the leg at -60
    // One more step after the fade settles the pose before the versions are read; any change after
    // that is a needless write.
    animator->Advance(0.01f);
    const uint64_t legVersion = leg->poseVersion(), pelvisVersion = pelvis->poseVersion();
    animator->Advance(0.05f);
    animator->Advance(0.05f);
    EXPECT_NEAR(AngleX(leg), -60.0f, 0.5f);
    EXPECT_EQ(leg->poseVersion(), legVersion) << "moved-checks (physics, the journal) see a still bone";
    EXPECT_EQ(pelvis->poseVersion(), pelvisVersion);
}

// The frame reads baked samples, not the curves: every shipped clip's samples, blended at times between
// them, must give the pose its curves give (rotations within a quarter of a degree, a couple of
// millimetres at the end of a limb).
TEST_F(Puppet, ACulledCharacterOutOfViewHoldsItsBonesButPlaysOnAndIsPosedOnceInView)
{
    // A second puppet that always animates shows the pose the first should have.
    GameObject* other = world.Instantiate("Puppet");
    // SetUp muted the wave layer on the first puppet only; both need the same weights to be
    // comparable.
    other->GetComponent<Animator>()->SetLayerWeight(1, 0.0f);
    Transform* otherLeg = other->transform()->Find("Pelvis/Leg");
    GameObject* eye = world.CreateGameObject("Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 1, -6});
    eye->transform()->SetEulerAngles({0, 180, 0}); // looking away from both
    animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    auto* probe = go->GetComponent<ClipEventProbe>();
    const glm::quat held = leg->localRotation();
    // Five steps reach 0.5 s, where the swing is far from the held pose and one event, at 0.25,
    // has passed.
    for (int frame = 0; frame < 5; ++frame)
        world.Step(0.1f);
    EXPECT_EQ(leg->localRotation(), held);
    EXPECT_GT(std::abs(AngleX(otherLeg)), 10.0f) << "the pose it holds is not the one it should have";
    EXPECT_EQ(probe->hits.size(), 1u) << "its events still fire";
    EXPECT_NEAR(animator->CurrentStateTime(), other->GetComponent<Animator>()->CurrentStateTime(), 1e-6f);

    eye->transform()->SetEulerAngles({0, 0, 0}); // both in view
    // A single step in view must be enough to catch up, with no blend from the held pose.
    world.Step(0.1f);
    EXPECT_NEAR(AngleX(leg), AngleX(otherLeg), 1e-3f);
}

TEST(BakedClip, SamplesOfEveryShippedClipFollowItsCurves)
{
    RegisterEngineTypes();
    World world{{ZEFA_CONTENT_DIR, 1}};
    const std::filesystem::path clips = std::filesystem::path(ZEFA_CONTENT_DIR) / "assets/Animations/Clips";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(clips))
    {
        if (entry.path().extension() != ".json") continue;
        // Turns the file path into the asset name the loader takes: relative to assets and without
        // the extension.
        const std::string path =
            std::filesystem::relative(entry.path(), std::filesystem::path(ZEFA_CONTENT_DIR) / "assets")
                .replace_extension()
                .string();
        SCOPED_TRACE(path);
        auto clip = world.content().LoadAsset<AnimationClip>(path);
        ASSERT_NE(clip, nullptr);
        const BakedClip& baked = clip->baked;
        ASSERT_FALSE(baked.bones.empty());
        // Fractions of the clip length. Those below 0 and above 1 test that samples hold at the
        // ends, and the uneven ones are meant to fall between samples.
        for (float at : {-0.1f, 0.0f, 0.013f, 0.2371f, 0.5f, 0.7777f, 0.999f, 1.0f, 1.5f})
        {
            const float time = at * clip->length;
            const BakedClip::Span span = baked.At(time);
            const float curveTime = std::clamp(time, 0.0f, clip->length);
            for (std::size_t b = 0; b < baked.bones.size(); ++b)
            {
                // Channels 0 to 2 are the rotation axes and 3 to 5 the position axes. A channel
                // without a curve stays 0, meaning no offset from rest.
                glm::vec3 euler(0.0f), position(0.0f);
                for (const ClipCurve& c : clip->curves)
                {
                    if (c.bone != baked.bones[b].name) continue;
                    const int channel = static_cast<int>(c.channel);
                    (channel < 3 ? euler[channel] : position[channel - 3]) = c.Evaluate(curveTime);
                }
                const glm::quat q =
                    glm::normalize(span.from[b].rotation * (1.0f - span.f) + span.to[b].rotation * span.f);
                glm::quat expected = QuatFromEuler(euler);
                // A quaternion and its negative are the same rotation, so the sign nearer to q is
                // taken; otherwise equal rotations could measure as far apart.
                if (glm::dot(q, expected) < 0.0f) expected = -expected;
                // Unit quaternions a chord c apart are 4 asin(c / 2) radians apart.
                const float degreesOff =
                    glm::degrees(4.0f * std::asin(std::min(1.0f, glm::length(q - expected) / 2.0f)));
                EXPECT_LT(degreesOff, 0.25f) << baked.bones[b].name << " at " << time;
                const glm::vec3 p = glm::mix(span.from[b].position, span.to[b].position, span.f);
                EXPECT_LT(glm::length(p - position), 1e-4f) << baked.bones[b].name << " at " << time;
            }
        }
        ++checked;
    }
    // Without this the test would pass on a folder with no clips.
    EXPECT_GT(checked, 0);
}

TEST_F(Puppet, OverrideLayersMoveTowardTheirPoseAndAdditiveLayersAddToIt)
{
    animator->SetLayerWeight(1, 0.5f);
    animator->Advance(0.5f);
    EXPECT_NEAR(EulerFromQuat(arm->localRotation()).z, 40.0f, 0.5f) << "half way to the wave's 80";
    EXPECT_NEAR(AngleX(leg), 40.0f, 0.5f) << "bones the wave does not key keep the base pose";
    animator->SetLayerWeight(2, 1.0f);
    // Advancing by 0 poses the bones again with the new weight at the same moment, so the change
    // comes from the layer alone.
    animator->Advance(0.0f);
    EXPECT_NEAR(AngleX(leg), 50.0f, 0.5f) << "the lean adds its 10 degrees";
    animator->SetLayerWeight(2, 0.5f);
    animator->Advance(0.0f);
    // The base 40 plus half of the lean's 10.
    EXPECT_NEAR(AngleX(leg), 45.0f, 0.5f);
}

TEST_F(Puppet, AnOverrideLayerFadingToAStateWithoutAClipHandsTheBonesBackToTheLayersBelow)
{
    animator->SetLayerWeight(1, 1.0f);
    animator->Advance(0.5f); // the base swing holds the leg at +40
    animator->SetTrigger("Brace");
    animator->Advance(0.0f);
    EXPECT_NEAR(AngleX(leg), -60.0f, 0.5f) << "the brace overrides the swing";
    animator->SetTrigger("Ease");
    // Takes the trigger at fade time 0, so the next 0.1 s ends exactly halfway through the fade.
    animator->Advance(0.0f);
    animator->Advance(0.1f);
    const float swing = AngleX(leg); // what a half-faded brace shows over the moving swing
    // Muting the layer and advancing by 0 shows the base pose at the same clock time, which gives
    // the other half of the expected mix.
    animator->SetLayerWeight(1, 0.0f);
    animator->Advance(0.0f);
    const float below = AngleX(leg);
    EXPECT_NEAR(swing, (below - 60.0f) / 2.0f, 1.5f) << "half way between the brace and the swing below";
    animator->SetLayerWeight(1, 1.0f);
    animator->Advance(0.2f);
    // The same muting trick after the fade is over: the leg with the layer at weight 0 and at
    // weight 1 must now agree.
    animator->SetLayerWeight(1, 0.0f);
    animator->Advance(0.0f);
    const float baseOnly = AngleX(leg);
    animator->SetLayerWeight(1, 1.0f);
    animator->Advance(0.0f);
    EXPECT_NEAR(AngleX(leg), baseOnly, 0.5f) << "faded out, the layer leaves the leg to the base";
}

TEST_F(Puppet, AClipOverridePlaysInsteadAndNullRestoresTheAuthoredClip)
{
    auto kick = world.content().LoadAsset<AnimationClip>("Clips/Kick");
    ASSERT_NE(kick, nullptr);
    animator->Advance(0.25f);
    animator->OverrideClip("Swing", kick);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().length, 0.5f, 1e-5f);
    // The swing lasts 1 s and the kick 0.5 s, so 0.25 s in is a quarter of the way, and a quarter
    // of the kick is 0.125 s.
    EXPECT_NEAR(animator->CurrentStateTime(), 0.125f, 1e-5f) << "the same fraction of the new clip";
    animator->Advance(0.01f);
    EXPECT_NEAR(AngleX(leg), -60.0f, 0.5f);
    // The fraction carries back as well: 0.135 of 0.5 s is 0.27 of the swing, where the leg is on
    // its way up and so above 0.
    animator->OverrideClip("Swing", nullptr);
    animator->Advance(0.0f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().length, 1.0f, 1e-5f);
    EXPECT_GT(AngleX(leg), 0.0f);
}

TEST_F(Puppet, RebindingAPosedSkeletonKeepsTheTemplateRestPose)
{
    animator->Advance(0.5f); // posed away from rest
    // At 0.5 s the leg is at 40 and the pelvis 0.1 below rest. If rebinding took these as the rest
    // pose, the checks below would read about 40 and 0.9 instead of 0 and 1.
    animator->Rebind();
    animator->Advance(0.0f);
    EXPECT_NEAR(AngleX(leg), 0.0f, 0.5f) << "the clip's start pose, not the posed bone, is rest + 0";
    EXPECT_NEAR(pelvis->localPosition().y, 1.0f, 1e-4f);
}
} // namespace
