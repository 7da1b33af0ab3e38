// Anchored layout: element rects for anchor/pivot cases, screen scaling, nesting and transform scale.
#include "UiFixture.h"

#include <cmath>

namespace engine
{
namespace
{
using test::Placed;
using UiLayout = test::UiFixture;

// The edges are compared one by one with a tolerance of a thousandth of a pixel, as scaled rects
// go through float arithmetic. EXPECT carries on after a mismatch, so one run shows which edges
// are off.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const std::string& what)
{
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

struct LayoutCase
{
    const char* name;
    // The braces in the cases give anchor min, anchor max, pivot, anchored position and size
    // delta, in that order.
    Placed placed;
    glm::vec2 min, max; // in reference pixels (1080 x 1920)
};

TEST_F(UiLayout, AnchoredRectsOnReferenceAndHalfSizeScreens)
{
    // y grows upwards. For the off-centre pivot the anchor point is (540, 0) and the position puts
    // the pivot at (540, 300); a quarter of the 400 width lies left of it and three quarters of
    // the height below it, giving (440, 0) to (840, 400). Where the anchors are apart, the size
    // delta is added to the span between them: the top bar is 1080 - 100 = 980 wide, but 200 high.
    const std::vector<LayoutCase> cases = {
        {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {440, 910}, {640, 1010}},
        {"stretch all", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0}, {1080, 1920}},
        {"stretch inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}}, {20, 40}, {1060, 1880}},
        {"bottom-left", {{0, 0}, {0, 0}, {0, 0}, {50, 60}, {100, 200}}, {50, 60}, {150, 260}},
        {"top-right", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 100}}, {760, 1790}, {1060, 1890}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 200}}, {50, 1720}, {1030, 1920}},
        {"off-centre pivot",
         {{0.5f, 0}, {0.5f, 0}, {0.25f, 0.75f}, {0, 300}, {400, 400}},
         {440, 0},
         {840, 400}},
    };
    for (const glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(540, 960)})
    {
        world.input.screenWidth = screen.x;
        world.input.screenHeight = screen.y;
        // Both axes shrink by the same factor, 540 / 1080 = 960 / 1920 = 0.5, so the width alone
        // gives the scale, whichever side the canvas matches.
        const float s = screen.x / 1080.0f;
        for (const LayoutCase& c : cases)
        {
            GameObject* go = world.CreateGameObject(c.name, canvasObject->transform());
            const UIRect* r = Place(go, c.placed);
            ExpectRect(r->ScreenRect(), c.min * s, c.max * s,
                       std::string(c.name) + " at " + std::to_string(int(screen.x)));
            // The expected local rect is the same on both screens: the canvas scale enters
            // ScreenRect, not LocalRect.
            ExpectRect(r->LocalRect(), c.min, c.max, std::string(c.name) + " local");
            world.DestroyImmediate(go);
        }
    }
}

TEST_F(UiLayout, CanvasScaleMatchesWidthHeightOrABlend)
{
    // A wide screen: twice the reference width, the same height.
    const glm::vec2 wide(2160, 1920);
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFor(wide), 2.0f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFor(wide), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    // The blend is a geometric mean, sqrt(2 * 1) = 1.414; plain averaging would give 1.5.
    EXPECT_NEAR(canvas->ScaleFor(wide), std::sqrt(2.0f), 1e-5f);
    EXPECT_FLOAT_EQ(canvas->ScaleFor({0, 0}), 1.0f) << "degenerate screens do not divide by zero";
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    // The match value is still 0.5, which would yield 1.414; a result of 3 shows that this mode
    // uses the factor alone.
    canvas->scaleFactor = 3.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFor(wide), 3.0f);

    // Matching the height on a wide screen: the canvas is wider in reference pixels, so a top-right
    // element follows the real corner.
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = 1.0f;
    // With a height of 1920 the scale is 1920 / 1920 = 1 and the canvas is 2160 wide, so the 100
    // pixel square starts at x = 2160 - 100 = 2060.
    world.input.screenWidth = wide.x;
    GameObject* go = world.CreateGameObject("Corner", canvasObject->transform());
    const UIRect* r = Place(go, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    ExpectRect(r->ScreenRect(), {2060, 1820}, {2160, 1920}, "corner");
}

// The rect pointers are fetched once and read again after each change with no frame stepped in
// between, so ScreenRect has to reflect the transforms and screen size at the time of the call.
TEST_F(UiLayout, NestedElementsFollowParentRectAndScale)
{
    GameObject* panel = world.CreateGameObject("Panel", canvasObject->transform());
    Place(panel, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
    // A plain object in between does not break the chain.
    GameObject* group = world.CreateGameObject("Group", panel->transform());
    GameObject* fill = world.CreateGameObject("Fill", group->transform());
    const UIRect* fillRect = Place(fill, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject* dot = world.CreateGameObject("Dot", panel->transform());
    const UIRect* dotRect = Place(dot, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    ExpectRect(fillRect->ScreenRect(), {100, 100}, {500, 500}, "fill");
    ExpectRect(dotRect->ScreenRect(), {250, 250}, {350, 350}, "dot");

    // Halving the panel's scale shrinks it and its children about its pivot (bottom-left).
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->GetComponent<UIRect>()->ScreenRect(), {100, 100}, {300, 300}, "panel scaled");
    ExpectRect(fillRect->ScreenRect(), {100, 100}, {300, 300}, "fill scaled");
    // The panel now covers 100 to 300, so its centre is at 200, and the dot is 50 wide: 200 - 25 =
    // 175 to 200 + 25 = 225.
    ExpectRect(dotRect->ScreenRect(), {175, 175}, {225, 225}, "dot scaled");
    EXPECT_EQ(dotRect->ParentScale(), glm::vec2(0.5f));

    world.input.screenWidth = 540;
    world.input.screenHeight = 960;
    ExpectRect(dotRect->ScreenRect(), {87.5f, 87.5f}, {112.5f, 112.5f}, "dot scaled on half screen");

    // Moving by screen pixels goes through the accumulated scale.
    UIRect* moving = dot->GetComponent<UIRect>();
    // Canvas scale 0.5 times panel scale 0.5 is 0.25, so the screen move becomes (10 / 0.25, -5 /
    // 0.25) = (40, -20), added to an anchored position of zero.
    moving->TranslateOnScreen({10, -5});
    EXPECT_EQ(moving->anchoredPosition, glm::vec2(40, -20));
}

TEST_F(UiLayout, ElementWithoutCanvasUsesTheReferenceScreen)
{
    world.input.screenWidth = 540;
    world.input.screenHeight = 960;
    UIRect* r = world.CreateGameObject("Loose")->AddComponent<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    EXPECT_EQ(r->ScreenRect(), (Rect{{0, 0}, {540, 960}}));
    EXPECT_EQ(r->LocalRect(), (Rect{{0, 0}, {1080, 1920}}));
}

TEST(UiImage, FillMaskByMethodAndOrigin)
{
    World world({{}, 1});
    Image* img = world.CreateGameObject("Bar")->AddComponent<Image>();
    struct Case
    {
        FillMethod method;
        // The meaning depends on the method: 0 is left and 1 right for Horizontal, 0 bottom and 1
        // top for Vertical, 0 bottom and 2 top for Radial360.
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 uv;
        bool covered;
    };
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
        {FillMethod::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
        {FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
        {FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.6f}, false},
        {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.6f}, true},
        // Radial from the top, a quarter clockwise covers the top-right quadrant only.
        {FillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, true},
        {FillMethod::Radial360, 2, true, 0.25f, {0.2f, 0.8f}, false},
        {FillMethod::Radial360, 2, false, 0.25f, {0.2f, 0.8f}, true},
        {FillMethod::Radial360, 0, true, 0.5f, {0.2f, 0.5f}, true}, // bottom, clockwise: left half
        {FillMethod::Radial360, 0, true, 0.5f, {0.8f, 0.5f}, false},
        {FillMethod::Radial360, 0, true, 0.0f, {0.5f, 0.5f}, false},
        {FillMethod::Horizontal, 0, true, 1.5f, {1.0f, 1.0f}, true}, // amounts clamp
    };
    for (const Case& c : cases)
    {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        EXPECT_EQ(img->FillCovers(c.uv), c.covered) << int(c.method) << " origin " << c.origin << " amount "
                                                    << c.amount << " at " << c.uv.x << "," << c.uv.y;
    }
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = 1;
    // A quarter of the 400 width is 100, kept against the right edge, so x runs from 300 to 400
    // and the height is untouched.
    img->fillAmount = 0.25f;
    EXPECT_EQ(img->FilledRect({{0, 0}, {400, 100}}), (Rect{{300, 0}, {400, 100}}));
}
} // namespace
} // namespace engine
