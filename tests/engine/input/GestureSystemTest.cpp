// Gesture subscriptions: events per phase, unsubscribing by token, and subscribers that die.
#include "engine/Gestures.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine
{
namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// Has no behaviour of its own; it gives a subscription an owner that can be destroyed.
class Listener : public Component
{
};

struct Gestures : ::testing::Test
{
    World world{{{}, 1}};
    GestureSystem& gestures = world.GetSystem<GestureSystem>();
    std::vector<std::string> log;

    // Logs the tag with the finger id of each event. The handler keeps the tag as a bare pointer,
    // so it must outlive the subscription, as string literals do.
    GestureToken Record(Component* owner, GestureEvent e, const char* tag)
    {
        return gestures.Subscribe(owner, e, [this, tag](const GestureInfo& g) {
            log.push_back(std::string(tag) + ":" + std::to_string(g.fingerId));
        });
    }
    void Frame()
    {
        // Step comes before BeginFrame so that the systems see the input fed since the last frame.
        // The other way round, one-frame edges would be cleared before they were read.
        world.Step(kFrame);
        world.input.BeginFrame();
    }
};

TEST_F(Gestures, TouchAndMouseEventsFollowThePhases)
{
    Listener* l = world.CreateGameObject("L")->AddComponent<Listener>();
    Record(l, GestureEvent::TouchBegan, "began");
    Record(l, GestureEvent::TouchHeld, "held");
    GestureInfo ended;
    gestures.Subscribe(l, GestureEvent::TouchEnded, [&](const GestureInfo& g) {
        ended = g;
        log.push_back("ended:" + std::to_string(g.fingerId));
    });
    Record(l, GestureEvent::MousePressed, "press");
    Record(l, GestureEvent::MouseHeld, "mheld");
    Record(l, GestureEvent::MouseReleased, "release");

    world.input.TouchDown(4, {10, 10});
    Frame();
    world.input.TouchMove(4, {30, 15});
    Frame();
    world.input.TouchUp(4, {35, 15});
    world.input.MouseButton(0, true);
    Frame();
    world.input.MouseButton(0, false);
    Frame();
    // Held events start in the frame of the press. Frame 1 gives began and held, frame 2 held,
    // frame 3 ended, press and mheld, and frame 4 just release. Mouse events carry finger id -1.
    EXPECT_EQ(log, (std::vector<std::string>{"began:4", "held:4", "held:4", "ended:4", "press:-1", "mheld:-1",
                                             "release:-1"}));
    EXPECT_EQ(ended.position, glm::vec2(35, 15));
    // The last move went to (30, 15) and the finger lifted at (35, 15), so the final delta is (5,
    // 0).
    EXPECT_EQ(ended.deltaPosition, glm::vec2(5, 0));
    EXPECT_EQ(ended.phase, TouchPhase::Ended);
}

TEST_F(Gestures, NoCallsAfterUnsubscribeOrDestroy)
{
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    const GestureToken ta = Record(a->AddComponent<Listener>(), GestureEvent::TouchHeld, "a");
    Record(b->AddComponent<Listener>(), GestureEvent::TouchHeld, "b");
    // Without an owner the subscription is tied to no object's life, and it is the one left at the
    // end.
    Record(nullptr, GestureEvent::TouchHeld, "world");
    // 0 stands for no subscription, and unsubscribing it below returns false.
    EXPECT_NE(ta, 0u);

    world.input.TouchDown(0, {1, 1});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "world:0"}));

    log.clear();
    EXPECT_TRUE(gestures.Unsubscribe(ta));
    EXPECT_FALSE(gestures.Unsubscribe(ta)) << "a token works once";
    EXPECT_FALSE(gestures.Unsubscribe(0));
    world.Destroy(b); // marked now: no call even in the frames before it is gone
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"world:0", "world:0"}));
    EXPECT_EQ(gestures.subscriptionCount(), 1u);
}

TEST_F(Gestures, ChangesMadeInsideAHandler)
{
    Listener* l = world.CreateGameObject("L")->AddComponent<Listener>();
    // Captured by reference: the handler reads both tokens when it is called, by which time the
    // assignments have been made.
    GestureToken second = 0;
    GestureToken first = gestures.Subscribe(l, GestureEvent::TouchHeld, [&](const GestureInfo&) {
        log.push_back("first");
        gestures.Unsubscribe(second);               // an unsubscribed handler later in the list is not called
        Record(l, GestureEvent::TouchHeld, "late"); // joins from the next frame
        gestures.Unsubscribe(first);
    });
    second = Record(l, GestureEvent::TouchHeld, "second");

    world.input.TouchDown(0, {1, 1});
    Frame();
    // The handler added during the call is not run in the same pass, and the removed one is
    // skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    Frame();
    // One late entry, since the first handler removed itself and could not add another.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late:0"}));
}
} // namespace
} // namespace engine
