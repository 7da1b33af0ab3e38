// Input state feeding rules: one-frame key and button flags, touch phases, axis smoothing, bad input.
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine
{
namespace
{
constexpr float kFrame = 1.0f / 60.0f;

TEST(InputState, KeyAndButtonEdgesLastOneFrame)
{
    InputState in;
    // The edge can be read as soon as the key is fed, without a BeginFrame in between.
    in.Key(KeyCode::Space, true);
    in.MouseButton(0, true);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    EXPECT_TRUE(in.GetMouseButtonDown(0));

    // Clears the down and up edges but keeps the held state.
    in.BeginFrame();
    in.Key(KeyCode::Space, true); // a repeat while held is no new press
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));

    in.Key(KeyCode::Space, false);
    in.MouseButton(0, false);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKey(KeyCode::Space));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetMouseButtonUp(0));

    // A press and release inside one frame still shows both edges.
    in.Key(KeyCode::Return, true);
    // The up edge does not wipe out the down edge, so a quick tap between two frames is not lost,
    // though the key no longer counts as held.
    in.Key(KeyCode::Return, false);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(in.GetKey(KeyCode::Return));
}

TEST(InputState, OutOfRangeKeysAndButtonsAreIgnored)
{
    InputState in;
    const auto bogus = static_cast<KeyCode>(9999);
    in.Key(bogus, true);
    in.Key(KeyCode::None, true);
    in.MouseButton(7, true);
    in.MouseButton(-1, true);
    EXPECT_FALSE(in.GetKey(bogus));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::None));
    // Shows that neither the value outside the range nor None left a key marked as held.
    EXPECT_FALSE(in.anyKey());
    EXPECT_FALSE(in.GetMouseButton(7));
    EXPECT_FALSE(in.GetMouseButton(-1));
}

TEST(InputState, TouchPhasesFollowTheFrames)
{
    InputState in;
    ASSERT_TRUE(in.TouchDown(3, {100, 200}));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);

    in.BeginFrame();
    // A touch that has not moved since the frame began reads as Stationary, even straight after
    // Began.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.TouchMove(3, {110, 200});
    in.TouchMove(3, {130, 190}); // deltas of one frame add up
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // Counted from where the frame began, (100, 200), to (130, 190), and not just from the last
    // move.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(30, -10));

    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(0));
    in.TouchUp(3, {140, 190});
    // An ended touch stays in the list for the rest of its frame so that readers can see it; the
    // next BeginFrame removes it.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(140, 190));

    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TapInsideOneFrameIsSeenAsBeganThenEnded)
{
    InputState in;
    in.TouchDown(0, {10, 10});
    in.TouchUp(0, {12, 10});
    ASSERT_EQ(in.touchCount(), 1);
    // The release is held back: the touch shows Began for this frame, and BeginFrame then turns it
    // into Ended at the release position.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(in.TouchMove(0, {50, 50})) << "released already";

    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(12, 10));
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, CancelAndBadTouchInput)
{
    InputState in;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(in.TouchDown(1, {nan, 0}));
    EXPECT_FALSE(in.TouchMove(9, {1, 1}));
    EXPECT_FALSE(in.TouchUp(9, {1, 1}));
    EXPECT_EQ(in.touchCount(), 0);
    // An index without a touch gives one with finger id -1, while FindTouch, which looks up by
    // finger id, gives null.
    EXPECT_EQ(in.GetTouch(4).fingerId, -1);
    EXPECT_EQ(in.FindTouch(4), nullptr);

    in.TouchDown(1, {5, 5});
    in.TouchCancel(1); // nobody saw it begin: it vanishes
    EXPECT_EQ(in.touchCount(), 0);

    in.TouchDown(2, {5, 5});
    // Takes the touch past its first frame, so cancelling now leaves it readable as Canceled
    // instead of removing it at once.
    in.BeginFrame();
    EXPECT_FALSE(in.TouchMove(2, {nan, nan}));
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(5, 5));
    in.ReleaseAll();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);

    in.MouseMove({nan, 3});
    // One NaN coordinate rejects the whole move, so the valid 3 is not taken either.
    EXPECT_EQ(in.mousePosition, glm::vec2(0));
}

TEST(InputState, AxesSmoothTowardsKeysAndFallBack)
{
    World world({{}, 1});
    InputState& in = world.input;
    // Smoothed axes advance inside Step, so n passes move them by n / 60 s.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
        {
            world.Step(kFrame);
            in.BeginFrame();
        }
    };

    in.Key(KeyCode::D, true);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    frames(10); // sensitivity 3: 10 frames reach 0.5
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.5f, 1e-4f);
    // Another 30 frames would add 1.5, but the value stops at 1.
    frames(30);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);

    in.Key(KeyCode::D, false);
    frames(5); // gravity 3
    // 5 frames at 3 per second take off 0.25 from 1. The raw value checked below drops to 0 at
    // once.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.75f, 1e-4f);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.0f);

    in.Key(KeyCode::LeftArrow, true); // snap: reversing jumps through 0
    frames(1);
    // Starts again from 0 rather than from 0.75, then moves one frame the other way: -3 / 60 =
    // -0.05.
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.05f, 1e-4f);

    in.Key(KeyCode::LeftArrow, false);
    in.Key(KeyCode::W, true);
    in.Key(KeyCode::S, true); // opposite keys cancel
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(in.GetAxis("Unknown"), 0.0f);
}

TEST(InputState, DirectAxisValuesCombineWithKeys)
{
    InputState in;
    in.SetAxis("Horizontal", 0.4f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 0.4f);
    in.Key(KeyCode::A, true);
    // A full second at 3 per second brings the key's share to -1, which outweighs the direct 0.4
    // by size, whatever the sign.
    in.Advance(1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1.0f) << "the stronger source wins";

    in.SetAxis("Throttle", 7.0f); // new axis, clamped
    EXPECT_FLOAT_EQ(in.GetAxis("Throttle"), 1.0f);
    // Infinity times 0 is NaN, which must not stay in the axis; it reads 0 afterwards, not the
    // earlier 1.
    in.SetAxis("Throttle", std::numeric_limits<float>::infinity() * 0.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Throttle"), 0.0f);
}
} // namespace
} // namespace engine
