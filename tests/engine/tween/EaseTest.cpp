// Easing curves: end points of every curve, sample values against their closed forms, the flash family.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using engine::Ease;
using engine::EaseValue;

constexpr float kPi = 3.14159265358979f;

TEST(Ease, EveryClassicCurveStartsAtZeroAndEndsAtOne)
{
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
    {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << "ease " << e;
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << "ease " << e;
        // Outside 0..1 the progress is clamped, and NaN reads as the start.
        EXPECT_NEAR(EaseValue(ease, -0.5f), 0.0f, 1e-6f) << "ease " << e;
        EXPECT_NEAR(EaseValue(ease, 2.0f), 1.0f, 1e-6f) << "ease " << e;
        EXPECT_NEAR(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f, 1e-6f) << "ease " << e;
    }
}

TEST(Ease, SampleValuesMatchTheirFormulas)
{
    struct Case
    {
        Ease ease;
        float t;
        float expected;
        float overshoot = engine::kDefaultOvershoot;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        // Back dips below 0 (and Out past 1) by the overshoot.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // Amplitude 1, period 0.3: 2^-5 * sin(2.8333 pi) + 1.
        {Ease::OutElastic, 0.5f, 1.015625f, 1.0f},
        {Ease::InElastic, 0.5f, -0.015625f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, FlashesEndOnOneAfterAnOddCountAndOnZeroAfterAnEvenOne)
{
    const Ease flashes[] = {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash};
    for (Ease ease : flashes)
        for (int count = 1; count <= 5; ++count)
            for (float period : {0.0f, 0.5f, 1.0f, -0.5f, -1.0f})
            {
                const float count_f = static_cast<float>(count);
                EXPECT_NEAR(EaseValue(ease, 0.0f, count_f, period), 0.0f, 1e-6f);
                EXPECT_NEAR(EaseValue(ease, 1.0f, count_f, period), count % 2 == 1 ? 1.0f : 0.0f, 1e-6f)
                    << "ease " << static_cast<int>(ease) << " count " << count << " period " << period;
            }
}

TEST(Ease, FlashStrokesAndEnvelope)
{
    // Two flashes: up over the first half, down over the second.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.25f, 2.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.75f, 2.0f), 0.5f, 1e-6f);
    // Each stroke carries the in/out shape.
    EXPECT_NEAR(EaseValue(Ease::InFlash, 0.25f, 2.0f), 0.25f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutFlash, 0.25f, 2.0f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InFlash, 0.75f, 2.0f), 0.75f, 1e-6f); // falling stroke starts slowly
    // A positive period fades the peak toward the end value, a negative one grows it from the start.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2.0f, 1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2.0f, -1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2.0f, 0.5f), 0.75f, 1e-6f);
    // Counts round to whole flashes and never drop below one.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 0.2f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f, 2.6f), 1.0f, 1e-6f);
}
} // namespace
