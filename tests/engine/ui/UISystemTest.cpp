// UI pointer routing: topmost hits, blocking groups, clicks, slider drags, surfaces and joysticks.
#include "UiFixture.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDownSurface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <filesystem>
#include <functional>

namespace engine
{
namespace
{
using test::Placed;
using UiPointer = test::UiFixture;
using test::UiScene;

/// Receives bound operations from content.
class UiTestProbe : public Component
{
public:
    int clicks = 0;
    std::vector<float> received;
    void Clicked() { ++clicks; }
    void Received(float v) { received.push_back(v); }
};

// The static flag makes repeat calls return at once, so a test that needs the probe can call this
// itself. It has to run before content that refers to UiTestProbe is instantiated. The strings are
// the names used for binding, so renaming one affects content as well as code.
void RegisterProbe()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
    Registry()
        .Component<UiTestProbe>("UiTestProbe")
        .Op("Clicked", &UiTestProbe::Clicked)
        .Op("Received", &UiTestProbe::Received);
}

// On a 1080 x 1920 screen this covers x 340 to 740 and y 760 to 1160, with kMiddle at its centre.
const Placed kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
constexpr glm::vec2 kMiddle{540, 960};

struct HitCase
{
    const char* name;
    std::function<void(UiScene&, GameObject* back, GameObject* front)> setup;
    const char* expected; // null: nothing hit
};

TEST(UiRaycast, FindsTheTopmostUnblockedTarget)
{
    const std::vector<HitCase> cases = {
        {"later sibling on top", [](UiScene&, GameObject*, GameObject*) {}, "Front"},
        {"child of the earlier sibling stays below",
         [](UiScene& f, GameObject* back, GameObject*) { f.Element("BackChild", kCentre, back); }, "Front"},
        {"child of the front sibling is above it",
         [](UiScene& f, GameObject*, GameObject* front) { f.Element("FrontChild", kCentre, front); },
         "FrontChild"},
        {"reordering siblings",
         [](UiScene& f, GameObject* back, GameObject*) {
             // Detaching and attaching again puts Back at the end of the canvas's children, which
             // makes it the topmost sibling.
             back->transform()->SetParent(nullptr);
             back->transform()->SetParent(f.canvasObject->transform());
         },
         "Back"},
        {"not a raycast target",
         [](UiScene&, GameObject*, GameObject* front) {
             front->GetComponent<Image>()->raycastTarget = false;
         },
         "Back"},
        {"inactive", [](UiScene&, GameObject*, GameObject* front) { front->SetActive(false); }, "Back"},
        {"group lets rays through",
         [](UiScene&, GameObject*, GameObject* front) {
             front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "Back"},
        {"group ignoring its parents",
         [](UiScene& f, GameObject*, GameObject* front) {
             // Without the ignore flag this group would let the ray through both elements and
             // nothing would be hit. The flag exempts Front alone.
             f.canvasObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             front->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         "Front"},
        {"outside both", [](UiScene& f, GameObject*, GameObject*) { f.world.input.screenWidth = 100; },
         nullptr},
        {"higher sorting canvas made earlier wins",
         [](UiScene& f, GameObject*, GameObject*) {
             GameObject* top = f.world.CreateGameObject("Overlay");
             top->AddComponent<Canvas>()->sortingOrder = 5;
             f.Element("Popup", kCentre, top);
             f.world.CreateGameObject("Later")->AddComponent<Canvas>();
         },
         "Popup"},
        {"disabled canvas", [](UiScene& f, GameObject*, GameObject*) { f.canvas->SetEnabled(false); },
         nullptr},
        {"label text passes the pointer to its button",
         [](UiScene&, GameObject*, GameObject* front) {
             // The label spans the whole button, so kMiddle is on the text too. No raycast setting
             // is changed on it, so the expected hit rests on the default for Text.
             GameObject* label = front->world().CreateGameObject("Label", front->transform());
             UiScene::Place(label, kCentre);
             label->AddComponent<Text>()->text = "OK";
         },
         "Front"},
    };
    for (const HitCase& c : cases)
    {
        // Each case gets a fresh scene, because the setups change the canvas, the screen width and
        // the sibling order.
        UiScene f;
        GameObject* back = f.Element("Back", kCentre);
        GameObject* front = f.Element("Front", kCentre);
        c.setup(f, back, front);
        UIGraphic* hit = f.ui().Raycast(kMiddle);
        if (c.expected)
        {
            ASSERT_NE(hit, nullptr) << c.name;
            EXPECT_EQ(hit->gameObject()->name, c.expected) << c.name;
        }
        else
        {
            EXPECT_EQ(hit, nullptr) << c.name;
        }
    }
}

TEST_F(UiPointer, ButtonClicksOnlyWhenReleasedOverItAndInteractable)
{
    GameObject* go = Element("Button", kCentre);
    Button* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Tap(kMiddle);
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off, released: no click.
    world.input.TouchDown(0, kMiddle);
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->CurrentColor(), button->pressedColor);
    world.input.TouchMove(0, {50, 50});
    Frame();
    // The click depends on where the release lands: (50, 50) is outside the button's x range of
    // 340 to 740.
    world.input.TouchUp(0, {50, 50});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    // The mouse clicks too, even with press and release inside one frame.
    world.input.MouseMove(kMiddle);
    world.input.MouseButton(0, true);
    // Both edges arrive before a single Frame, so looking at the final button state alone would
    // show nothing pressed. The press and the release have to survive as separate events for the
    // count to reach 2.
    world.input.MouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 2);

    // A canceled touch never clicks.
    world.input.TouchDown(1, kMiddle);
    Frame();
    world.input.TouchCancel(1);
    Frame();
    EXPECT_EQ(clicks, 2);

    button->interactable = false;
    Tap(kMiddle);
    EXPECT_EQ(button->CurrentColor(), button->disabledColor);
    button->interactable = true;
    // The button's own flag is on again, so this tap is refused because of the group alone. The
    // count of 2 below covers both refused taps.
    go->AddComponent<CanvasGroup>()->interactable = false;
    Tap(kMiddle);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(ui().IsPointerOverUI(-1)) << "a locked button still blocks the pointer";
}

TEST_F(UiPointer, ATouchThatAlsoDrivesThePrimaryButtonIsOnePointer)
{
    // A phone reports a tap as finger 0 and the primary button; so does the window's left button.
    GameObject* go = Element("Toggle", kCentre);
    Toggle* toggle = go->AddComponent<Toggle>();
    int changes = 0;
    toggle->onValueChanged.AddListener([&](const OpArg&) { ++changes; });
    struct Case
    {
        const char* what;
        // When true, the button is still down in the frame after the finger has gone, and that
        // must not count as a new press.
        bool buttonLiftsAFrameLater;
    };
    for (const Case& c : {Case{"both lift together", false}, Case{"the button lifts a frame later", true}})
    {
        SCOPED_TRACE(c.what);
        const bool before = toggle->isOn;
        world.input.TouchDown(0, kMiddle);
        world.input.MouseMove(kMiddle);
        world.input.MouseButton(0, true);
        Frame();
        world.input.TouchUp(0, kMiddle);
        if (!c.buttonLiftsAFrameLater) world.input.MouseButton(0, false);
        Frame();
        world.input.MouseButton(0, false);
        Frame();
        EXPECT_NE(toggle->isOn, before) << "one press flips the toggle once";
    }
    // One change for each case. The count adds to the isOn check, since three flips would also
    // leave the toggle in the opposite state.
    EXPECT_EQ(changes, 2);
}

TEST_F(UiPointer, LockedControlOnTopShieldsTheOneBelow)
{
    Button* below = Element("Below", kCentre)->AddComponent<Button>();
    GameObject* cover = Element("Cover", kCentre);
    Button* locked = cover->AddComponent<Button>();
    locked->interactable = false;
    int belowClicks = 0, lockedClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    locked->onClick.AddListener([&] { ++lockedClicks; });
    Tap(kMiddle);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(lockedClicks, 0);

    // Made interactable while held: the press was refused, so the release does not click either.
    world.input.TouchDown(0, kMiddle);
    Frame();
    // Whether a press is accepted is settled when it begins, so this change comes too late for the
    // finger already down. The Tap that follows is a new press and does click.
    locked->interactable = true;
    world.input.TouchUp(0, kMiddle);
    Frame();
    EXPECT_EQ(lockedClicks, 0);
    Tap(kMiddle);
    EXPECT_EQ(lockedClicks, 1);
}

TEST(UiContent, ButtonAndSliderBindingsFromContent)
{
    RegisterProbe();
    // The content folder is found beside this source file through __FILE__, so the test needs the
    // source tree at run time.
    World world({std::filesystem::path(__FILE__).parent_path() / "data", 1});
    world.input.screenWidth = 540; // half-size screen: content stays in reference pixels
    world.input.screenHeight = 960;
    GameObject* screen = world.Instantiate("MenuScreen");
    ASSERT_NE(screen, nullptr);
    auto* probe = world.Find("MenuScreen/Probe")->GetComponent<UiTestProbe>();
    auto* slider = world.Find("MenuScreen/Volume")->GetComponent<Slider>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(world.Find("MenuScreen/Volume/Fill")->GetComponent<UIRect>()->anchorMax.x, 0.5f);

    // The order matters: Step has to see the touches set before the call, and BeginFrame may start
    // a new input frame only after that.
    auto frame = [&] {
        world.Step(1.0f / 60.0f);
        world.input.BeginFrame();
    };
    // Tap the button through its label (the label's text lets the pointer through).
    world.input.TouchDown(0, {270, 480});
    frame();
    EXPECT_TRUE(world.GetSystem<UISystem>().IsPointerOverUI(0));
    world.input.TouchUp(0, {270, 480});
    frame();
    EXPECT_EQ(probe->clicks, 1);

    // The slider track spans x 70..470 at y 280 on this screen. Press in the middle, drag past the left end.
    world.input.TouchDown(2, {270, 280});
    frame();
    EXPECT_TRUE(probe->received.empty()) << "pressing at the current value changes nothing";
    world.input.TouchMove(2, {170, 280});
    frame();
    world.input.TouchMove(2, {-40, 300}); // off the slider: the drag keeps going
    frame();
    EXPECT_TRUE(world.GetSystem<UISystem>().IsPointerOverUI(2)) << "a drag that began on the UI counts";
    world.input.TouchUp(2, {-40, 300});
    frame();
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_EQ(world.Find("MenuScreen/Volume/Fill")->GetComponent<UIRect>()->anchorMax.x, 0.0f);
    // Each change calls the dynamic binding with the value, and the fixed one with its own argument.
    EXPECT_EQ(probe->received, (std::vector<float>{0.25f, 7.5f, 0.0f, 7.5f}));
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(UiPointer, SliderValueRules)
{
    GameObject* go = Element("Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100}});
    Slider* s = go->AddComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](const OpArg& a) { seen.push_back(a.f); });
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    // 3.4 rounds to 3, 99 is cut to the maximum of 10 and NaN is dropped without an event.
    // Listeners get the stored value, not the requested one.
    s->SetValue(3.4f);
    s->SetValue(3.2f); // rounds to the same value: no event
    s->SetValue(99.0f);
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 10.0f}));

    s->wholeNumbers = false;
    s->direction = SliderDirection::RightToLeft;
    // Measured from the left the point is at (140 - 40) / 1000 = 0.1. Right to left that counts as
    // 0.9, and 0.9 of the range 0 to 10 is 9.
    world.input.TouchDown(0, {140, 960}); // 10% from the left edge of the track (x 40..1040)
    Frame();
    EXPECT_NEAR(s->value, 9.0f, 1e-4f);
    EXPECT_NEAR(s->normalizedValue(), 0.9f, 1e-5f);

    s->interactable = false;
    world.input.TouchMove(0, {540, 960}); // the press began while interactable: drags continue
    Frame();
    EXPECT_NEAR(s->value, 5.0f, 1e-4f);
    world.input.TouchUp(0, {540, 960});
    Frame();
    // If accepted, this press would set 10 * (1 - 0.96) = 0.4, far enough from 5 to show up.
    world.input.TouchDown(0, {1000, 960});
    Frame();
    EXPECT_NEAR(s->value, 5.0f, 1e-4f) << "a locked slider refuses new presses";
}

TEST_F(UiPointer, PointerDownSurfaceReportsPressAndRelease)
{
    GameObject* go = world.CreateGameObject("TapZone", canvasObject->transform());
    Place(go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* surface = go->AddComponent<PointerDownSurface>();
    std::vector<int> downs, ups;
    // The event argument carries the pointer id in its integer field, so the lists show which
    // finger was reported as well as how often.
    surface->onPointerDown.AddListener([&](const OpArg& a) { downs.push_back(a.i); });
    surface->onPointerUp.AddListener([&](const OpArg& a) { ups.push_back(a.i); });

    world.input.TouchDown(5, {100, 200});
    Frame();
    EXPECT_TRUE(surface->isPressed());
    EXPECT_EQ(surface->pointerId(), 5);
    world.input.TouchMove(5, {300, 400});
    Frame();
    EXPECT_EQ(surface->pointerPosition(), glm::vec2(300, 400));
    world.input.TouchUp(5, {300, 400});
    Frame();
    EXPECT_FALSE(surface->isPressed());
    EXPECT_EQ(downs, std::vector<int>{5});
    EXPECT_EQ(ups, std::vector<int>{5});

    // Deactivated mid-press: the release is not sent to a hidden surface.
    world.input.TouchDown(6, {100, 200});
    Frame();
    // The press has been handled and the release has not yet been seen. isPressed still has to
    // become false although no release event is sent, so ups keeps just the 5 from the first
    // press.
    go->SetActive(false);
    world.input.TouchUp(6, {100, 200});
    Frame();
    EXPECT_FALSE(surface->isPressed());
    EXPECT_EQ(ups, std::vector<int>{5});
    EXPECT_FALSE(ui().IsPointerOverUI(-1));
}

TEST_F(UiPointer, JoystickDirectionClampsAndHonoursTheDeadZone)
{
    // Touch area: the lower half of the screen; the background 400 x 400 sits in its centre.
    GameObject* area = world.CreateGameObject("Stick", canvasObject->transform());
    // Anchors from (0, 0) to (1, 0.5) give an area of 1080 x 960, whose centre (540, 480) is where
    // the touch begins.
    Place(area, {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Joystick* stick = area->AddComponent<Joystick>();
    GameObject* bg = world.CreateGameObject("Background", area->transform());
    stick->background = Place(bg, kCentre);
    GameObject* knob = world.CreateGameObject("Handle", bg->transform());
    stick->handle = Place(knob, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
    // The dead zone is a fraction of the radius, not a pixel count. The radius is half the
    // background's width, 200, so 0.1 stands for 20 pixels.
    stick->deadZone = 0.1f;
    const glm::vec2 centre(540, 480);

    struct Case
    {
        glm::vec2 offset;
        glm::vec2 expected;
    };
    // The direction is the offset divided by 200, cut to length 1. Values beyond the dead zone are
    // not rescaled: 100 pixels gives 0.5, not (0.5 - 0.1) / 0.9 = 0.44. The diagonal becomes (-3,
    // 3) and is divided by its length of 4.24, so both axes shrink together.
    const std::vector<Case> cases = {
        {{100, 0}, {0.5f, 0}},                      // half the radius
        {{0, -200}, {0, -1}},                       // the rim
        {{600, 0}, {1, 0}},                         // beyond the rim: clamped
        {{-600, 600}, {-0.70710678f, 0.70710678f}}, // diagonal beyond: length 1
        {{15, 0}, {0, 0}},                          // inside the dead zone (0.075)
    };
    world.input.TouchDown(0, centre);
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    // One touch stays down through the whole table, and each offset is taken from the centre
    // rather than from the previous case, so the moves do not add up.
    for (const Case& c : cases)
    {
        world.input.TouchMove(0, centre + c.offset);
        Frame();
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f) << c.offset.x << "," << c.offset.y;
    }
    world.input.TouchMove(0, centre + glm::vec2(-100, 0));
    Frame();
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(-100, 0));
    world.input.TouchUp(0, centre + glm::vec2(-100, 0));
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0));

    // Floating: the background jumps to the press, so a press off-centre starts at rest.
    stick->mode = JoystickMode::Floating;
    // Measured from the old centre this press would be (-340, -180) and far beyond the rim. With
    // the background moved to (200, 300), the later move of 100 pixels up reads 100 / 200 = 0.5.
    world.input.TouchDown(1, {200, 300});
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_EQ(stick->background->ScreenRect().center(), glm::vec2(200, 300));
    world.input.TouchMove(1, {200, 400});
    Frame();
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5f);
}

TEST_F(UiPointer, ToggleFlipsOnClick)
{
    GameObject* go = Element("Toggle", kCentre);
    GameObject* check = Element("Check", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}}, go);
    // The check mark lies above its parent at kMiddle. Taking it out of raycasts leaves the
    // toggle's own image as the hit.
    check->GetComponent<Image>()->raycastTarget = false;
    Toggle* t = go->AddComponent<Toggle>();
    t->graphic = check->GetComponent<Image>();
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](const OpArg& a) { seen.push_back(a.b); });
    Tap(kMiddle);
    Tap(kMiddle);
    // The toggle starts off and the event carries the new state. The second tap turns it off
    // again, and the graphic is disabled along with it.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
}
} // namespace
} // namespace engine
