// Pixels of the GL renderer: the runner's shadow lies on the road away from the sun, every screen's icons
// draw their sprites (shapes, not blank or filled rects), round shapes are cut by the size they show, and
// point and spot lights light what they reach.
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/level/GameManager.h"
#include "game/ui/UIManager.h"
#include "sdl/Offscreen.h"
#include "support/GameWorld.h"
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using testing_support::GameWorld;

// Draws real scenes and small built ones into an offscreen target and judges the renderer by the
// pixels read back. The world is told its screen is 1080 by 1920 while the target is a quarter of
// that each way, so helpers scale world points and UI rects down to target pixels. Icons are
// judged by drawing a frame with and without them, shadows and lamps by comparing brightness. Each
// test sets the screen size, builds or loads its scene and runs frames before drawing, and reads
// pixels only after a draw.
constexpr int kWidth = 270, kHeight = 480;

// Sums the three colour channels, so results run from 0 to 765; alpha does not count.
int Brightness(SDL_Color c)
{
    return c.r + c.g + c.b;
}

/// The target pixel of a world point seen by the main camera.
glm::ivec2 PixelOf(const engine::World& w, glm::vec3 world)
{
    // Viewport coordinates are fractions with y growing upwards, while target rows grow downwards,
    // hence 1 - y: (0.5, 0.25) becomes pixel (135, 360). Nothing is clamped, so callers check that
    // the pixel lies inside the target before reading it.
    const glm::vec3 v = engine::Camera::Main(const_cast<engine::World&>(w))->WorldToViewportPoint(world);
    return {static_cast<int>(v.x * kWidth), static_cast<int>((1.0f - v.y) * kHeight)};
}

TEST(GlRender, TheRunnersShadowDarkensTheRoadAwayFromTheSun)
{
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    ASSERT_TRUE(w.LoadSceneNow("Level"));
    g.Frames(40);
    const engine::GameObject* runner = nullptr;
    for (engine::Collider* c : w.FindObjectsOfType<engine::Collider>())
        if (c->gameObject()->CompareTag("Player")) runner = c->gameObject();
    ASSERT_NE(runner, nullptr);
    const engine::Light* sun = nullptr;
    for (engine::Light* l : w.FindObjectsOfType<engine::Light>())
        if (l->type == engine::LightType::Directional) sun = l;
    ASSERT_NE(sun, nullptr);

    sdlfront::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok()) << target.error();
    target.Draw(w);
    // Where the sun's ray through the runner's middle meets the road's top (y = 0), and the same spot
    // mirrored to the sunny side of the runner.
    const glm::vec3 middle = runner->transform()->position() + glm::vec3(0.0f, 0.8f, 0.0f);
    const glm::vec3 d = sun->transform()->forward();
    // The sun must point clearly downwards: the next step divides by d.y, and a nearly level ray
    // would meet the road far away or not at all.
    ASSERT_LT(d.y, -0.1f);
    // Scaling d by -middle.y / d.y brings the ray down exactly to y = 0. With middle (0, 0.8, 0)
    // and d (0.6, -0.8, 0) the factor is 1, so shade is (0.6, 0, 0) and sunny, mirrored in x and z
    // only, is (-0.6, 0, 0).
    const glm::vec3 shade = middle + d * (-middle.y / d.y);
    const glm::vec3 sunny =
        middle + (middle - shade) * glm::vec3(1.0f, 0.0f, 1.0f) - glm::vec3(0, middle.y, 0);
    const glm::ivec2 a = PixelOf(w, shade), b = PixelOf(w, sunny);
    ASSERT_TRUE(a.x > 0 && a.x < kWidth && a.y > 0 && a.y < kHeight) << a.x << "," << a.y;
    ASSERT_TRUE(b.x > 0 && b.x < kWidth && b.y > 0 && b.y < kHeight) << b.x << "," << b.y;
    const int dark = Brightness(target.PixelAt(a.x, a.y)), lit = Brightness(target.PixelAt(b.x, b.y));
    // Integer form of "below 80 percent": against a lit value of 400 the shadow has to stay under
    // 320.
    EXPECT_LT(dark * 10, lit * 8) << "shadow " << dark << " against the lit road " << lit;
    EXPECT_GT(target.scene().stats().shapes, 50u) << "the level's scenery";
}

/// The pixels of `rect` (screen pixels, bottom-left origin) that change when `image` is not drawn.
int PixelsDrawnBy(sdlfront::OffscreenTarget& target, engine::World& w, engine::Image& image, int& area)
{
    // Draws the same unstepped world twice, with and without the image, so the differences come
    // from the image alone. The image is enabled again before returning, but the target is left
    // holding the frame without it.
    const engine::Rect r = image.rect()->ScreenRect();
    const float sx = kWidth / w.input.screenWidth, sy = kHeight / w.input.screenHeight;
    std::vector<SDL_Color> with;
    target.Draw(w);
    const int x0 = static_cast<int>(r.min.x * sx), x1 = static_cast<int>(r.max.x * sx);
    // Screen y grows upwards and target rows downwards, so the rect's top edge gives the first
    // row. At a quarter scale, a rect from y 1600 to 1760 covers rows 40 up to, but not including,
    // 80.
    const int y0 = static_cast<int>((w.input.screenHeight - r.max.y) * sy);
    const int y1 = static_cast<int>((w.input.screenHeight - r.min.y) * sy);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            with.push_back(target.PixelAt(x, y));
    // The first frame's pixels must be copied before this, as the next draw replaces them in the
    // target.
    image.SetEnabled(false);
    target.Draw(w);
    image.SetEnabled(true);
    int changed = 0;
    std::size_t i = 0;
    // Walks the pixels in the same order as the first pass, so i pairs each one with its earlier
    // colour.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++i)
        {
            const SDL_Color c = target.PixelAt(x, y);
            // A pixel counts when its channel differences add up to more than 30, so 10 in each
            // channel is still ignored.
            changed += std::abs(c.r - with[i].r) + std::abs(c.g - with[i].g) + std::abs(c.b - with[i].b) > 30;
        }
    area = static_cast<int>(with.size());
    return changed;
}

/// Each sprite of `sprites` shows as a shape (not blank, not a filled rect) on an active Image below
/// `root`: only the root's own icons, as the HUD's counters carry the same sprites elsewhere.
void ExpectIconsDrawn(sdlfront::OffscreenTarget& target, engine::World& w, const std::string& rootPath,
                      std::vector<std::string> sprites)
{
    // The list is taken by value and serves as a checklist: each match is struck off, and whatever
    // remains at the end is reported as missing. A failed ASSERT here leaves only this helper, and
    // the calling test carries on.
    engine::GameObject* root = w.Find(rootPath);
    ASSERT_NE(root, nullptr) << rootPath;
    for (engine::Image* image : w.FindObjectsOfType<engine::Image>())
    {
        if (!image->isActiveAndEnabled() || !image->rect()) continue;
        if (!image->transform()->IsChildOf(root->transform())) continue;
        const auto it = std::find(sprites.begin(), sprites.end(), image->sprite);
        if (it == sprites.end()) continue;
        SCOPED_TRACE(rootPath + ": " + image->gameObject()->name + " (" + image->sprite + ")");
        int area = 0;
        const int drawn = PixelsDrawnBy(target, w, *image, area);
        ASSERT_GT(area, 20);
        // Together the two limits ask for more than a tenth and less than nine tenths of the rect:
        // for an area of 400, between 41 and 359 changed pixels.
        EXPECT_GT(drawn * 10, area) << "a blank icon";
        EXPECT_LT(drawn * 10, area * 9) << "a filled rect, not a shape";
        // Once struck off, a sprite is not checked again on later images; naming it twice in the
        // list would demand two images.
        sprites.erase(it);
    }
    EXPECT_TRUE(sprites.empty()) << rootPath
                                 << " lacks an icon: " << (sprites.empty() ? "" : sprites.front());
}

// Takes one loaded level through its pause button, pause panel and completion panel, running
// frames after each change so the panel can settle before its icons are compared.
TEST(GlRender, ThePanelsIconsDrawTheirSpritesAsShapes)
{
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    ASSERT_TRUE(w.LoadSceneNow("Level"));
    g.Frames(40);
    sdlfront::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok()) << target.error();
    auto checkIcons = [&](const std::string& panel, std::vector<std::string> sprites)
    { ExpectIconsDrawn(target, w, "ZefaPrefab/GameUI/" + panel, std::move(sprites)); };

    auto* ui = w.FindObjectOfType<game::UIManager>();
    ASSERT_NE(ui, nullptr);
    checkIcons("PauseButton", {"icon_pause"});
    ui->Pause();
    g.Frames(30);
    checkIcons("PausePanel", {"icon_music_on", "icon_sound_on", "icon_vibration_on"});
    ui->HapticToggle();
    g.Frames(2);
    // Only enabled images are searched, so this passes only if the toggle has really changed the
    // icon on show.
    checkIcons("PausePanel", {"icon_vibration_off"});
    ui->HapticToggle();
    ui->Pause();
    g.Frames(2);

    auto* gm = w.FindObjectOfType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    gm->StageEndNew();
    // Waits for the button to be found, with a limit of 300, rather than assuming a fixed delay;
    // the 40 frames after it give the panel time to finish appearing.
    ASSERT_TRUE(g.RunUntil(
        [&] { return w.Find("ZefaPrefab/GameUI/LevelCompleted/AfterRewardedContinue/NextButton"); }, 300));
    g.Frames(40);
    checkIcons("LevelCompleted", {"star", "gem"});
}

// One world and one target serve the splash, menu and level scenes in turn, so this also covers
// drawing after a scene change.
TEST(GlRender, TheFailurePanelTheSplashLogoAndTheMenuDrawTheirSprites)
{
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    sdlfront::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok()) << target.error();

    ASSERT_TRUE(w.LoadSceneNow("Splash"));
    g.Frames(30);
    ExpectIconsDrawn(target, w, "Canvas", {"title"});
    // The publisher's logo: whichever of the three the configuration names is the one shown.
    int logos = 0;
    // Paths that Find does not return are skipped, and the count afterwards requires exactly one
    // logo. A logo has only the lower limit on changed pixels, so one that fills its rect passes.
    for (const char* logo :
         {"Canvas/Logos/BrontavoLogo", "Canvas/Logos/QuesselLogo", "Canvas/Logos/TravimoLogo"})
        if (engine::GameObject* go = w.Find(logo))
        {
            SCOPED_TRACE(logo);
            int area = 0;
            const int drawn = PixelsDrawnBy(target, w, *go->GetComponent<engine::Image>(), area);
            EXPECT_GT(drawn * 10, area);
            ++logos;
        }
    EXPECT_EQ(logos, 1);

    ASSERT_TRUE(w.LoadSceneNow("Menu"));
    g.Frames(60);
    ExpectIconsDrawn(target, w, "Menu", {"coin", "gem"});

    ASSERT_TRUE(w.LoadSceneNow("Level"));
    g.Frames(40);
    auto* ui = w.FindObjectOfType<game::UIManager>();
    ASSERT_NE(ui, nullptr);
    ui->GameOver(0);
    ASSERT_TRUE(g.RunUntil(
        [&] { return w.Find("ZefaPrefab/GameUI/GameOver/AfterRewardedContinue/RetryButton"); }, 300));
    g.Frames(40);
    ExpectIconsDrawn(target, w, "ZefaPrefab/GameUI/GameOver", {"gem"});
}
} // namespace

namespace
{
/// A camera at the origin looking along +z, a sun from above, and one white sphere of diameter 1.
struct SphereScene
{
    GameWorld g;
    engine::GameObject* sphere = nullptr;
    // Builds everything by hand without loading a scene, then runs one frame. The sphere is given
    // no position here, so a test has to move it along +z, in front of the camera, before drawing.
    SphereScene()
    {
        engine::World& w = *g.world;
        w.input.screenWidth = 1080.0f;
        w.input.screenHeight = 1920.0f;
        engine::GameObject* cam = w.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        engine::GameObject* sun = w.CreateGameObject("Sun");
        sun->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
        sun->AddComponent<engine::Light>()->intensity = 0.6f;
        sphere = w.CreateGameObject("Sphere");
        auto* s = sphere->AddComponent<engine::ShapeRenderer>();
        s->shape = engine::ShapeType::Sphere;
        s->color = {0.8f, 0.8f, 0.8f, 1.0f};
        g.Frames(1);
    }
};

TEST(GlRender, RoundShapesAreCutByTheSizeTheyShow)
{
    SphereScene scene;
    sdlfront::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok()) << target.error();
    // Starting from the largest value lets the first distance pass; after that, each farther
    // sphere must use strictly fewer triangles than the one before.
    std::size_t previous = SIZE_MAX;
    for (float distance : {1.5f, 6.0f, 40.0f})
    {
        SCOPED_TRACE(distance);
        scene.sphere->transform()->SetPosition({0.0f, 0.0f, distance});
        target.Draw(*scene.g.world);
        const std::size_t triangles = target.scene().stats().triangles;
        EXPECT_LT(triangles, previous) << "a farther sphere is cut more coarsely";
        previous = triangles;
        // Whatever its cut, it still shows as a round lit shape at the centre of the screen.
        const SDL_Color c = target.PixelAt(kWidth / 2, kHeight / 2);
        EXPECT_GT(Brightness(c), 150);
    }
}

TEST(GlRender, PointAndSpotLightsBrightenWhatTheyReach)
{
    for (const engine::LightType type : {engine::LightType::Point, engine::LightType::Spot})
    {
        SCOPED_TRACE(static_cast<int>(type));
        // Each light type gets a fresh scene, so the unlit reading is taken under the sun alone
        // and no earlier lamp adds to it.
        SphereScene scene;
        scene.sphere->transform()->SetPosition({0.0f, 0.0f, 3.0f});
        sdlfront::OffscreenTarget target(kWidth, kHeight);
        ASSERT_TRUE(target.ok()) << target.error();
        target.Draw(*scene.g.world);
        const int unlit = Brightness(target.PixelAt(kWidth / 2, kHeight / 2));
        // A red lamp between the camera and the sphere, facing it.
        engine::GameObject* lamp = scene.g.world->CreateGameObject("Lamp");
        // The sphere's near side is at z = 2.5, one unit from the lamp and well within its range
        // of 5. The lamp is not rotated, so a spot's cone points along +z at the sphere's middle.
        lamp->transform()->SetPosition({0.0f, 0.0f, 1.5f});
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = type;
        light->color = {1.0f, 0.0f, 0.0f, 1.0f};
        light->intensity = 2.0f;
        light->range = 5.0f;
        light->spotAngle = 60.0f;
        scene.g.Frames(1);
        target.Draw(*scene.g.world);
        ASSERT_TRUE(target.ok()) << target.scene().error();
        const SDL_Color lit = target.PixelAt(kWidth / 2, kHeight / 2);
        EXPECT_GT(Brightness(lit), unlit + 20);
        // The sphere's own colour has equal red and green, so a lead of more than 20 in red shows
        // that the lamp's colour was applied, not just its strength.
        EXPECT_GT(lit.r, lit.g + 20) << "the lamp's colour";
    }
}
} // namespace
