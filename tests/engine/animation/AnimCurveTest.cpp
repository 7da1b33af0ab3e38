// Curves of animator states: values between keys follow the key's ease, and a playing state writes its
// curves to the animator's object (a UI label's alpha, a panel's scale relative to its own).
#include "engine/Animator.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
// A key's ease shapes the stretch from that key to the next. At 0.5 the linear stretch gives 5; at
// 1.5 InQuad turns the half into 0.25, so 10 + 10 * 0.25 = 12.5. Times before the first key or
// after the last take that key's value.
TEST(AnimCurve, ValuesFollowTheKeysAndTheirEases)
{
    const std::vector<AnimKey> keys = {
        {0.0f, 0.0f, Ease::Linear}, {1.0f, 10.0f, Ease::InQuad}, {2.0f, 20.0f}};
    struct Case
    {
        float time, value;
    };
    const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f},  {0.5f, 5.0f}, {1.0f, 10.0f},
                          {1.5f, 12.5f}, {2.0f, 20.0f}, {9.0f, 20.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(EvaluateCurve(keys, c.time), c.value, 1e-4f);
    }
    // A curve without keys evaluates to 0.
    EXPECT_EQ(EvaluateCurve({}, 1.0f), 0.0f);
    // Property names are case sensitive.
    EXPECT_TRUE(IsAnimCurveProperty("alpha"));
    EXPECT_FALSE(IsAnimCurveProperty("Alpha"));
}

TEST(AnimCurve, APlayingStateDrivesAlphaAndScaleOfItsObject)
{
    RegisterEngineTypes();
    World world{{"", 1}};
    auto controller = std::make_shared<AnimatorController>();
    AnimLayer layer;
    layer.defaultState = "Fade";
    AnimState fade;
    fade.name = "Fade";
    fade.length = 1.0f;
    // At 0.5 s alpha is 0.5 and the scale factor 1.5, which makes 0.75 of the label's own 0.5.
    fade.curves = {{"alpha", {{0.0f, 1.0f, Ease::Linear}, {1.0f, 0.0f}}},
                   {"scale", {{0.0f, 1.0f, Ease::Linear}, {1.0f, 2.0f}}}};
    layer.states = {fade};
    controller->layers = {layer};

    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = world.CreateGameObject("Label", canvas->transform());
    label->AddComponent<UIRect>();
    label->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* text = label->AddComponent<Text>();
    auto* animator = label->AddComponent<Animator>();
    animator->controller = controller;
    animator->Rebind();
    for (int i = 0; i < 5; ++i)
        world.Step(0.1f);
    EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(label->transform()->localScale().x, 0.75f, 0.01f) << "times the scale it had";
    // The clock is now at 1.5 s, past the 1 s length, and the state holds its last keys.
    for (int i = 0; i < 10; ++i)
        world.Step(0.1f);
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(label->transform()->localScale().y, 1.0f, 1e-4f);
    // The scale curve leaves z alone; scaled by 2 like x and y it would be 2.
    EXPECT_EQ(label->transform()->localScale().z, 1.0f);

    // A group on the object takes the alpha instead of the text's colour.
    auto* group = label->AddComponent<CanvasGroup>();
    // Back to opaque, so a write to the text would show while the group takes the 0.75.
    text->color.a = 1.0f;
    animator->Play("Fade");
    world.Step(0.25f);
    EXPECT_NEAR(group->alpha, 0.75f, 0.02f);
    EXPECT_EQ(text->color.a, 1.0f);
}
} // namespace
