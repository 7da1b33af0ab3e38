// Animator playback: event crossings at clip starts and ends, layers, overrides, enable switch, root
// motion, state info, and the same features loaded from content.
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace
{
using namespace engine;

// Counts the animation events it receives, by the string each event passes.
class EventProbe : public Component
{
  public:
    // Only events that arrive create an entry, so an empty map proves that nothing fired at all.
    // Reading a missing name with [] yields 0.
    std::map<std::string, int> hits;
    std::vector<std::string> order;
    void Hit(std::string what)
    {
        ++hits[what];
        order.push_back(what);
    }
};

// Called by every Rig, so the lookup guards against registering the type a second time.
void RegisterProbe()
{
    RegisterEngineTypes();
    if (!Registry().Find("AnimatorEventProbe"))
        Registry().Component<EventProbe>("AnimatorEventProbe").Op("Hit", &EventProbe::Hit);
}

// Builds an event that calls the probe's Hit operation; the argument kind "string" selects
// stringParameter as the value passed.
AnimEvent Mark(float time, std::string what)
{
    AnimEvent e;
    e.time = time;
    e.function = "Hit";
    e.argument = "string";
    e.stringParameter = std::move(what);
    return e;
}

// One state with an event at its start and one at its end.
std::shared_ptr<AnimatorController> OneClip(float length, bool loop)
{
    // Layer and state are copied in when pushed, so tests adjust them afterwards through
    // layers[0].states[0]. The layer names no default state, and playback begins in its first one.
    auto c = std::make_shared<AnimatorController>();
    AnimLayer layer;
    AnimState s;
    s.name = "Clip";
    s.length = length;
    s.loop = loop;
    s.events = {Mark(0.0f, "begin"), Mark(length, "end")};
    layer.states.push_back(s);
    c->layers.push_back(layer);
    return c;
}

// Smallest world with an animated object. The world is declared first because the object is
// created from it. The controller is shared with the test and not copied, and it has to be
// assigned before Rebind, which starts playback from it.
struct Rig
{
    World world{{"", 1}};
    GameObject* go = world.CreateGameObject("Hero");
    EventProbe* probe;
    Animator* animator;
    explicit Rig(std::shared_ptr<AnimatorController> controller)
    {
        RegisterProbe();
        probe = go->AddComponent<EventProbe>();
        animator = go->AddComponent<Animator>();
        animator->controller = std::move(controller);
        animator->Rebind();
    }
};

struct CrossingCase
{
    const char* name;
    bool loop;
    float length;
    // Seconds passed to Advance, one call per entry.
    std::vector<float> steps;
    int begins;
    int ends;
};

// Each start and end must be reported once, however the steps fall. A looping 0.5 s clip played
// for 1.5 s starts at 0, 0.5, 1.0 and 1.5 and ends at the last three, hence 4 and 3; a single step
// of 1.6 s crosses the same points. The steps of 0.499995 stop a rounding error before the end and
// must neither lose the end event nor fire it twice.
TEST(AnimatorEvents, FireOncePerCrossingAtStartAndEnd)
{
    const std::vector<float> sixtyHz(90, 1.0f / 60.0f); // 1.5 s
    const CrossingCase cases[] = {
        {"once-through at 60 Hz", false, 0.5f, sixtyHz, 1, 1},
        {"lands just short of the end", false, 0.5f, {0.499995f, 0.1f, 0.1f}, 1, 1},
        {"held at the end", false, 0.5f, {0.5f, 0.5f, 0.5f}, 1, 1},
        {"looping at 60 Hz", true, 0.5f, sixtyHz, 4, 3},
        {"looping, exactly on the end", true, 0.5f, {0.25f, 0.25f, 0.25f}, 2, 1},
        {"looping, just short of the end", true, 0.5f, {0.499995f, 0.1f}, 2, 1},
        {"looping, several cycles in one step", true, 0.5f, {1.6f}, 4, 3},
    };
    for (const CrossingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so the counts start from zero.
        Rig rig(OneClip(c.length, c.loop));
        for (float dt : c.steps)
            rig.animator->Advance(dt);
        EXPECT_EQ(rig.probe->hits["begin"], c.begins);
        EXPECT_EQ(rig.probe->hits["end"], c.ends);
    }
}

TEST(AnimatorEvents, EndEventFiresBeforeExitTimeTransitionLeaves)
{
    auto c = OneClip(0.5f, false);
    AnimState next;
    next.name = "Next";
    next.loop = true;
    c->layers[0].states.push_back(next);
    // No conditions, exit time 1.0 as a fraction of the clip, and no fade: the state is left when
    // the clip has played through.
    c->layers[0].states[0].transitions.push_back({"Next", {}, true, 1.0f, 0.0f});
    // Steps that put the clip a hair short of its end, where exit time and the end event used to disagree.
    for (float first : {0.499995f, 0.49999f, 0.5f})
    {
        SCOPED_TRACE(first);
        Rig rig(c);
        rig.animator->Advance(first);
        rig.animator->Advance(0.1f);
        EXPECT_EQ(rig.probe->hits["end"], 1);
        EXPECT_EQ(rig.animator->CurrentStateName(), "Next");
    }
}

// The upper layer has weight 0 and still plays. In one second its 0.5 s loop passes the event at
// 0.25 and at 0.75, which makes two hits.
TEST(AnimatorLayers, EveryLayerRunsAndFiresWhateverItsWeight)
{
    auto c = OneClip(1.0f, true);
    AnimLayer upper;
    upper.name = "Upper";
    upper.defaultWeight = 0.0f;
    AnimState wave;
    wave.name = "Wave";
    wave.length = 0.5f;
    wave.loop = true;
    wave.events = {Mark(0.25f, "wave")};
    upper.states.push_back(wave);
    c->layers.push_back(upper);

    Rig rig(c);
    ASSERT_EQ(rig.animator->layerCount(), 2);
    EXPECT_EQ(rig.animator->GetLayerWeight(1), 0.0f);
    for (int i = 0; i < 60; ++i)
        rig.world.Step(1.0f / 60.0f);
    EXPECT_EQ(rig.probe->hits["wave"], 2);
    EXPECT_EQ(rig.animator->CurrentStateName(1), "Wave");

    // Weights are clamped to the range 0 to 1.
    rig.animator->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(rig.animator->GetLayerWeight(1), 1.0f);
    rig.animator->SetLayerWeight(1, -2.0f);
    EXPECT_EQ(rig.animator->GetLayerWeight(1), 0.0f);
}

// Stretching the clip from 1 s to 2 s moves its end event and its exit time along. After 1.5 s
// neither has been reached; at 2.0 s both take effect in the same advance.
TEST(AnimatorOverrides, ReplaceLengthAndSpeedKeepingEventsInPlace)
{
    auto c = OneClip(1.0f, false);
    AnimState next;
    next.name = "Next";
    c->layers[0].states.push_back(next);
    c->layers[0].states[0].transitions.push_back({"Next", {}, true, 1.0f, 0.0f});

    Rig rig(c);
    AnimClipOverride longer;
    longer.state = "Clip";
    longer.length = 2.0f;
    rig.animator->overrides = {longer};
    // Changes to the override list are followed by a Rebind, which also starts the clip over.
    rig.animator->Rebind();
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().length, 2.0f);
    EXPECT_FLOAT_EQ(c->layers[0].states[0].length, 1.0f) << "the shared controller stays as authored";

    rig.animator->Advance(1.5f);
    EXPECT_EQ(rig.probe->hits["end"], 0) << "the end event moved with the clip's end";
    EXPECT_EQ(rig.animator->CurrentStateName(), "Clip");
    rig.animator->Advance(0.5f);
    EXPECT_EQ(rig.probe->hits["end"], 1);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Next");

    // A speed override plays the same clip in half the time; an unknown state name is reported.
    AnimClipOverride faster;
    faster.state = "Clip";
    faster.speed = 2.0f;
    AnimClipOverride stray;
    stray.state = "Missing";
    // The new list replaces the length override, so the clip is 1 s long again and speed 2
    // finishes it in 0.5 s. The stray entry is logged and does not stop the other from applying.
    rig.animator->overrides = {faster, stray};
    rig.animator->Rebind();
    EXPECT_TRUE(rig.world.log.Contains("Missing"));
    rig.animator->Advance(0.5f);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Next");
}

// Being disabled stops even a direct call to Advance, and an inactive object is passed over by the
// world's steps. Time spent switched off is not made up later: the first active step fires the
// start event once, although several cycles would have fitted into the wait.
TEST(AnimatorEnable, DisabledOrInactiveAnimatorNeitherAdvancesNorFires)
{
    Rig rig(OneClip(0.5f, true));
    rig.animator->SetEnabled(false);
    for (int i = 0; i < 30; ++i)
        rig.world.Step(0.1f);
    rig.animator->Advance(1.0f);
    EXPECT_TRUE(rig.probe->hits.empty());
    EXPECT_EQ(rig.animator->CurrentStateTime(), 0.0f);

    rig.animator->SetEnabled(true);
    rig.go->SetActive(false);
    for (int i = 0; i < 30; ++i)
        rig.world.Step(0.1f);
    EXPECT_TRUE(rig.probe->hits.empty());

    rig.go->SetActive(true);
    rig.world.Step(0.1f);
    EXPECT_EQ(rig.probe->hits["begin"], 1);
}

// Root motion is a speed in the object's own axes, here 2 per second along z, which a turn of 90
// degrees about y points to +x. Over one second the loop moves 2; the clip that ends after 0.5 s
// moves 1.
TEST(AnimatorRootMotion, MovesAlongTheObjectsFacingWhileTheStatePlays)
{
    struct Case
    {
        const char* name;
        bool apply;
        bool loop;
        glm::vec3 expected; // after 1 s; the object faces +x
    };
    const Case cases[] = {
        {"looping clip moves the whole second", true, true, {2.0f, 0.0f, 0.0f}},
        {"a finished clip stops moving", true, false, {1.0f, 0.0f, 0.0f}},
        {"switched off", false, true, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto controller = OneClip(0.5f, c.loop);
        controller->layers[0].states[0].rootMotion = {0.0f, 0.0f, 2.0f};
        Rig rig(controller);
        rig.go->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        rig.animator->applyRootMotion = c.apply;
        for (int i = 0; i < 10; ++i)
            rig.world.Step(0.1f);
        const glm::vec3 p = rig.go->transform()->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
    }
}

TEST(AnimatorStateInfo, ReportsProgressTransitionsAndRebinds)
{
    auto c = OneClip(0.5f, true);
    c->parameters.push_back({"Go", AnimParamType::Trigger});
    AnimState next;
    next.name = "Next";
    next.length = 2.0f;
    c->layers[0].states.push_back(next);
    // Reachable from whichever state is playing, on the trigger alone and without an exit time,
    // with a fade of 0.25 s.
    c->layers[0].anyState.push_back({"Next", {{"Go", ConditionMode::If, 0.0f}}, false, 1.0f, 0.25f});

    Rig rig(c);
    rig.animator->Advance(1.25f);
    AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "Clip");
    EXPECT_TRUE(info.loop);
    // Normalized time counts whole cycles: 1.25 s of a 0.5 s clip is 2.5.
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-4f) << "two full cycles and a half";

    rig.animator->SetTrigger("Go");
    rig.animator->Advance(0.1f);
    // The target is reported as the current state from the start of the fade. The fade is still
    // running after 0.1 s and over after 0.3 s.
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Next");
    EXPECT_TRUE(rig.animator->IsInTransition());
    rig.animator->Advance(0.2f);
    EXPECT_FALSE(rig.animator->IsInTransition());
    EXPECT_FALSE(rig.animator->GetBool("Go")) << "the trigger was used up";

    rig.animator->Rebind();
    EXPECT_EQ(rig.animator->CurrentStateName(), "Clip");
    // A layer index out of range yields an empty info.
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(7).name, "");
}

// The asset override shortens the clip to 0.8 s and the inline one then doubles the speed. Half a
// second of steps is therefore 1.0 s of state time: it passes the event at 0.4 once and stops
// before the next cycle's at 1.2.
TEST(AnimatorContent, OverrideAssetAndRootMotionLoadFromContent)
{
    // Registered before the prefab is created, because the hero carries the probe component.
    RegisterProbe();
    World world({std::filesystem::path(__FILE__).parent_path() / "data", 1});
    GameObject* hero = world.Instantiate("Hero");
    ASSERT_NE(hero, nullptr) << (world.log.Entries().empty() ? "" : world.log.Entries().back().text);
    auto* animator = hero->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->overrideController, nullptr);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.8f) << "asset override";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speed, 2.0f) << "inline override after the asset";
    for (int i = 0; i < 5; ++i)
        world.Step(0.1f);
    EXPECT_NEAR(hero->transform()->position().z, 1.0f, 1e-3f) << "1 m/s of state time at speed 2";
    EXPECT_EQ(hero->GetComponent<EventProbe>()->hits["step"], 1)
        << "event at 0.5 scaled to 0.4 into the clip";
}
} // namespace
