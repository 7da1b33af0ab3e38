// Object lifecycle, frame order, deferred destroy, safe references, activation and look-ups.
#include "engine/Registry.h"
#include "engine/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Hooks append here in call order. Tests clear it midway to leave out the entries of their own
// setup.
std::vector<std::string> g_calls;

struct Probe : Component
{
    std::string tagName = "p";
    void Awake() override { g_calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tagName + ".OnEnable"); }
    void Start() override { g_calls.push_back(tagName + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tagName + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tagName + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(tagName + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { g_calls.push_back(tagName + ".Quit"); }
};

// Counts the frames it took part in, and overrides a single hook so that hook detection and
// look-ups have a plain type to work on.
struct UpdateOnly : Component
{
    int updates = 0;
    void Update() override { ++updates; }
};

struct NoHooks : Component
{
};

class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls.clear(); }
    World world{{}};
};
} // namespace

TEST_F(WorldTest, LifecycleRunsInFrameOrder)
{
    // With the fixed step equal to the frame step, one Step call gives exactly one FixedUpdate.
    world.time.fixedDeltaTime = 1.0f / 60.0f;
    GameObject* go = world.CreateGameObject("A");
    go->AddComponent<Probe>();
    // Awake and OnEnable have already run when AddComponent returns; Start waits for the next
    // Step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_calls.clear();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    g_calls.clear();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    world.SendApplicationQuit(); // once only
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Pause", "p.Resume", "p.Quit"}));
}

TEST_F(WorldTest, FixedStepsFollowScaledTime)
{
    GameObject* go = world.CreateGameObject("A");
    go->AddComponent<Probe>();
    world.time.fixedDeltaTime = 0.02f;
    world.Step(0.1f); // five fixed steps
    const auto fixed = std::count(g_calls.begin(), g_calls.end(), "p.FixedUpdate");
    EXPECT_EQ(fixed, 5);
    g_calls.clear();
    // A scale of 0 adds no scaled time, so no fixed step comes due. Update still runs once and
    // sees a deltaTime of 0, while unscaledDeltaTime keeps the real 0.1.
    world.time.timeScale = 0.0f;
    world.Step(0.1f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p.FixedUpdate"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p.Update"), 1);
    EXPECT_FLOAT_EQ(world.time.deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 0.1f);
}

TEST_F(WorldTest, OnlyDeclaredHooksAreListed)
{
    EXPECT_EQ(FrameHooksOf<NoHooks>(), FrameHookSet{});
    EXPECT_EQ(FrameHooksOf<UpdateOnly>(), FrameHookSet{FrameHook::Update});
    // Probe also overrides Awake, Start, OnEnable and others, but the set holds just the three
    // per-frame hooks.
    EXPECT_EQ(FrameHooksOf<Probe>(),
              (FrameHookSet{FrameHook::Update, FrameHook::FixedUpdate, FrameHook::LateUpdate}));
}

TEST_F(WorldTest, InactiveObjectsWakeOnFirstActivation)
{
    GameObject* parent = world.CreateGameObject("Parent");
    // Switched off before the child exists, so the child is inactive through its parent from the
    // start and its Awake is held back, even across a Step.
    parent->SetActive(false);
    GameObject* child = world.CreateGameObject("Child", parent->transform());
    child->AddComponent<Probe>();
    world.Step(0.016f);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake is missing here: it runs once, on the first activation, and later switches give just
    // the OnDisable and OnEnable pair.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(WorldTest, DestroyIsDeferredAndRefsReadNullAfter)
{
    GameObject* parent = world.CreateGameObject("Parent");
    GameObject* child = world.CreateGameObject("Child", parent->transform());
    auto* probe = child->AddComponent<Probe>();
    Ref<GameObject> parentRef(parent);
    Ref<Probe> probeRef(probe);
    // Matches the step below, so the frame after Destroy logs a single FixedUpdate.
    world.time.fixedDeltaTime = 0.016f;
    // Gets Start out of the way before the log is cleared; otherwise it would show up in the list
    // compared below.
    world.Step(0.016f);
    g_calls.clear();
    // Destroying the parent takes the child and its probe along, which is why both references and
    // the object count are checked afterwards.
    world.Destroy(parent);
    EXPECT_TRUE(parentRef);                               // still there this frame
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr); // but look-ups skip it
    world.Step(0.016f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    // It still takes part in the frame of its Destroy call, then goes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable",
                                                 "p.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, DelayedDestroyWaitsForScaledTime)
{
    Ref<GameObject> go(world.CreateGameObject("A"));
    world.Destroy(go.Get(), 0.5f);
    // 20 steps of 0.02 make 0.4 s, short of the 0.5 s delay. The 6 steps below bring it to 0.52 s,
    // past the delay with a margin for rounding.
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_TRUE(go);
    for (int i = 0; i < 6; ++i) world.Step(0.02f);
    EXPECT_FALSE(go);
}

TEST_F(WorldTest, ComponentEnabledDuringUpdateRunsNextFrame)
{
    GameObject* go = world.CreateGameObject("A");
    struct Spawner : Component
    {
        UpdateOnly* spawned = nullptr;
        void Update() override
        {
            // The check keeps it to one spawn, so the counter read below belongs to the component
            // added in the first frame.
            if (!spawned) spawned = gameObject()->AddComponent<UpdateOnly>();
        }
    };
    auto* s = go->AddComponent<Spawner>();
    world.Step(0.016f);
    ASSERT_NE(s->spawned, nullptr);
    // A component added during the Update pass is left out of that pass, even though its object is
    // already taking part.
    EXPECT_EQ(s->spawned->updates, 0);
    world.Step(0.016f);
    EXPECT_EQ(s->spawned->updates, 1);
}

TEST_F(WorldTest, ReparentKeepsWorldPose)
{
    GameObject* a = world.CreateGameObject("A");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    a->transform()->SetEulerAngles({0, 90, 0});
    GameObject* b = world.CreateGameObject("B");
    b->transform()->SetPosition({1, 2, 3});
    // SetParent keeps the world pose by working out new local values. Under a parent scaled by 2,
    // a world scale of 1 needs a local scale of 0.5.
    b->transform()->SetParent(a->transform());
    const glm::vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);
    a->transform()->SetPosition({20, 0, 0});
    // Moving the parent by 10 along x carries the child by the same 10 in world space, from 1 to
    // 11, whatever the parent's rotation and scale.
    EXPECT_NEAR(b->transform()->position().x, 11, 1e-4);
    const glm::vec3 fwd = a->transform()->forward(); // yaw 90: forward is +x
    EXPECT_NEAR(fwd.x, 1, 1e-5);
    EXPECT_NEAR(fwd.z, 0, 1e-5);
}

TEST_F(WorldTest, LookUpsByTypeAndName)
{
    GameObject* root = world.CreateGameObject("Root");
    // Made before Shown, so it comes first in tree order and a look-up for active components has
    // to step over it.
    GameObject* hidden = world.CreateGameObject("Hidden", root->transform());
    hidden->AddComponent<UpdateOnly>();
    hidden->SetActive(false);
    GameObject* shown = world.CreateGameObject("Shown", root->transform());
    auto* second = shown->AddComponent<UpdateOnly>();
    EXPECT_EQ(root->GetComponentInChildren<UpdateOnly>(), second);
    EXPECT_NE(root->GetComponentInChildren<UpdateOnly>(true), second); // tree order, inactive too
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>().size(), 1u);
    EXPECT_EQ(world.Find("Shown"), shown);
    // World look-ups by name skip inactive objects, whereas Find on a transform, used below, does
    // return an inactive child.
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.Find("Root/Shown"), shown);
    EXPECT_EQ(root->transform()->Find("Hidden"), hidden->transform());
    // The search upward starts at the component's own object, so it finds itself first.
    EXPECT_EQ(second->GetComponentInParent<UpdateOnly>(), second);
}

TEST_F(WorldTest, DestroyFromCallbacksIsSafe)
{
    struct Killer : Component
    {
        // A Ref rather than a raw pointer, so that the test in Update reads false once the object
        // is gone.
        Ref<GameObject> victim;
        void Update() override
        {
            if (victim) world().Destroy(victim.Get());
            // Destroys the object whose Update is running. This relies on the deferral: the
            // component has to stay alive until the call returns.
            world().Destroy(gameObject());
        }
    };
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    b->AddComponent<UpdateOnly>();
    a->AddComponent<Killer>()->victim = b;
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(world.objectCount(), 0u);
}
