// Frames of the real content rendered by the software target: the splash shows its label, a level
// shows its scene and the HUD, and the UI scales to the target.
#include "engine/Animator.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/level/GameManager.h"
#include "sdl/Offscreen.h"
#include "support/GameWorld.h"
#include "support/RunZefa.h"
#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace
{
using testing_support::GameWorld;

int Byte(float v)
{
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool IsWhite(SDL_Color c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}

/// Pixels of a screen rect (origin bottom-left, world screen pixels) in the target.
template <class F>
void ForEachPixelIn(const sdlfront::OffscreenTarget& t, const engine::World& w, engine::Rect r, F&& f)
{
    const float sx = static_cast<float>(t.width()) / w.input.screenWidth;
    const float sy = static_cast<float>(t.height()) / w.input.screenHeight;
    for (int y = static_cast<int>((w.input.screenHeight - r.max.y) * sy);
         y < static_cast<int>((w.input.screenHeight - r.min.y) * sy); ++y)
        for (int x = static_cast<int>(r.min.x * sx); x < static_cast<int>(r.max.x * sx); ++x)
            f(t.PixelAt(x, y));
}

TEST(WindowRender, TheSplashFrameIsNotUniformAndItsLoadingLabelHoldsTextPixels)
{
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Splash"));
    g.Frames(30);
    engine::GameObject* label = g.world->Find("Canvas/LoadingText");
    ASSERT_NE(label, nullptr);
    const auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->text.empty());

    sdlfront::OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.ok()) << target.error();
    ASSERT_TRUE(target.scene().texts().ready()) << "DejaVu Sans is missing (fonts-dejavu-core)";
    target.Draw(*g.world);

    std::set<uint32_t> colours;
    for (int y = 0; y < 960; y += 8)
        for (int x = 0; x < 540; x += 8)
        {
            const SDL_Color c = target.PixelAt(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GE(colours.size(), 3u) << "background, logo and text at least";

    const engine::UIRect* rect = label->GetComponent<engine::UIRect>();
    ASSERT_NE(rect, nullptr);
    int white = 0, inside = 0;
    ForEachPixelIn(target, *g.world, rect->ScreenRect(),
                   [&](SDL_Color c)
                   {
                       ++inside;
                       white += IsWhite(c);
                   });
    EXPECT_GT(white, 40) << "of " << inside << " pixels in the label's rect";
    EXPECT_LT(white, inside / 2) << "text, not a filled box";
    // Outside the label, the background's colour holds, not text.
    const SDL_Color corner = target.PixelAt(5, 950);
    EXPECT_FALSE(IsWhite(corner));
    EXPECT_GE(target.scene().stats().uiTexts, 1u);
}

TEST(WindowRender, ALevelFrameDrawsItsShapesLitAndTheFadeOpensUp)
{
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    sdlfront::OffscreenTarget target(270, 480);
    ASSERT_TRUE(target.ok()) << target.error();
    // Right after the load the fade screen covers everything; once it has faded out the scene shows.
    g.Frames(2);
    target.Draw(*g.world);
    const SDL_Color covered = target.PixelAt(135, 400);
    g.Frames(120);
    target.Draw(*g.world);
    const SDL_Color open = target.PixelAt(135, 400);
    EXPECT_LT(int(covered.r) + covered.g + covered.b, 30) << "black while the level fades in";
    EXPECT_GT(int(open.r) + open.g + open.b, 120) << "the ground in front of the camera";
    EXPECT_GT(target.scene().stats().triangles, 100u);

    // Lighting: the ground's top and the obstacle's faces are not one flat colour.
    std::set<uint32_t> colours;
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 270; x += 4)
        {
            const SDL_Color c = target.PixelAt(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GE(colours.size(), 4u);
}

/// Light grey to white: the HUD's white label, whole or under a partial fade; the level's sky, ground
/// and bodies are coloured.
bool IsLabelGrey(SDL_Color c)
{
    const int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
    return hi - lo < 16 && lo > 70;
}

TEST(WindowRender, TheNextLevelsFadeCoversTheHudFromTheTapUntilTheNewLevelOpens)
{
    // The tap on NEXT LEVEL resets the HUD for the next level at once, while the fade only begins to
    // close over the old scene: neither the new level's label nor the panel may show over the old scene.
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    ASSERT_TRUE(w.LoadSceneNow("Level"));
    g.Frames(40); // the level's fade has opened; the label shows before it fades out
    engine::GameObject* label = w.Find("ZefaPrefab/GameUI/LevelId");
    ASSERT_NE(label, nullptr);
    const engine::Rect labelRect = label->GetComponent<engine::UIRect>()->ScreenRect();
    sdlfront::OffscreenTarget target(270, 480);
    ASSERT_TRUE(target.ok()) << target.error();
    auto labelPixels = [&]
    {
        int n = 0;
        ForEachPixelIn(target, w, labelRect, [&](SDL_Color c) { n += IsLabelGrey(c); });
        return n;
    };
    target.Draw(w);
    ASSERT_GT(labelPixels(), 40) << "the label shows while the level is played";

    auto* gm = w.FindObjectOfType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    gm->StageEndNew();
    const char* next = "ZefaPrefab/GameUI/LevelCompleted/AfterRewardedContinue/NextButton";
    ASSERT_TRUE(g.RunUntil([&] { return w.Find(next) != nullptr; }, 300));
    g.Frames(40);
    target.Draw(w);
    EXPECT_EQ(labelPixels(), 0) << "the success panel covers the label";
    const engine::Rect nextRect = w.Find(next)->GetComponent<engine::UIRect>()->ScreenRect();
    auto buttonPixels = [&]
    {
        // The button's green, whole or darkened; the ground behind it is paler, the character blue.
        int n = 0;
        ForEachPixelIn(target, w, nextRect,
                       [&](SDL_Color c) { n += c.g > 40 && c.r * 2 < c.g && c.b * 4 < c.g * 3; });
        return n;
    };
    EXPECT_GT(buttonPixels(), 200) << "the success panel's NEXT LEVEL button";
    const auto* fade = w.Find("ZefaPrefab/Black")->GetComponent<engine::Animator>();
    ASSERT_NE(fade, nullptr);

    w.Find(next)->GetComponent<engine::Button>()->Press();
    int frames = 0, darkest = 255 * 3;
    for (; frames < 300; ++frames)
    {
        g.Frames(1);
        const std::string state = fade->GetCurrentAnimatorStateInfo(0).name;
        if (state != "FadeIn" && state != "Covered") break;
        target.Draw(w);
        SCOPED_TRACE("frame " + std::to_string(frames) + " of the fade, " + state);
        EXPECT_EQ(labelPixels(), 0) << "the level label over the closing fade";
        EXPECT_EQ(buttonPixels(), 0) << "the success panel's NEXT LEVEL button over the closing fade";
        const SDL_Color mid = target.PixelAt(135, 240);
        darkest = std::min(darkest, int(mid.r) + mid.g + mid.b);
    }
    EXPECT_GT(frames, 20) << "the fade closes over about half a second";
    EXPECT_LT(darkest, 15) << "the fade covers the screen before the next level loads";

    // Once the new level has faded in, its HUD shows the next level's label.
    ASSERT_TRUE(g.RunUntil([&] { return fade->GetCurrentAnimatorStateInfo(0).name == "Idle"; }, 300));
    target.Draw(w);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "LEVEL 2");
    EXPECT_GT(labelPixels(), 40);
}

TEST(WindowRender, LevelOnesSignReadsWholeOnThePortraitScreenUntilTheRunnerReachesIt)
{
    // The shipped win of level 1, drawn at every frame: while the sign lies ahead of the runner and shows,
    // all of its text is inside the picture.
    engine::Replay replay;
    std::string error;
    ASSERT_TRUE(
        engine::LoadReplayFile(testing_support::ContentRoot() / "replays" / "Lv1-win.replay", replay, error))
        << error;
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    w.random.Seed(replay.seed);
    ASSERT_TRUE(w.LoadSceneNow("Level"));
    engine::ReplayPlayer player(replay);
    sdlfront::OffscreenTarget target(270, 480);
    ASSERT_TRUE(target.ok()) << target.error();
    const engine::TextMesh3D* sign = nullptr;
    const engine::GameObject* runner = nullptr;
    int seen = 0;
    for (int64_t f = 1; f <= player.lastFrame(); ++f)
    {
        player.Feed(w, f);
        w.Step(replay.frameTime);
        if (!sign)
            for (engine::TextMesh3D* t : w.FindObjectsOfType<engine::TextMesh3D>(true))
                if (t->text == "SLOW DOWN") sign = t;
        if (!runner)
            for (engine::Collider* c : w.FindObjectsOfType<engine::Collider>())
                if (c->gameObject()->CompareTag("Player")) runner = c->gameObject();
        ASSERT_NE(sign, nullptr) << "level 1 has its SLOW DOWN sign";
        if (!runner || !sign->isActiveAndEnabled()) continue;
        if (runner->transform()->position().z > sign->transform()->position().z - 1.0f) break;
        target.Draw(w);
        for (const SDL_FRect& box : target.scene().stats().text3dBoxes)
        {
            SCOPED_TRACE("frame " + std::to_string(f));
            ++seen;
            EXPECT_GE(box.x, 0.0f) << "cut off at the left edge";
            EXPECT_LE(box.x + box.w, 270.0f) << "cut off at the right edge";
            EXPECT_GE(box.y, 0.0f);
            EXPECT_LE(box.y + box.h, 480.0f);
            EXPECT_GT(box.h, 4.0f) << "too small to read";
        }
    }
    EXPECT_GT(seen, 30) << "frames with the sign in view ahead of the runner";
}

TEST(WindowRender, AnImageFillsItsScaledRectAndAHorizontalFillOnlyItsShare)
{
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    engine::GameObject* bar = w.CreateGameObject("Bar");
    bar->AddComponent<engine::Canvas>();
    engine::GameObject* fill = w.CreateGameObject("Fill", bar->transform());
    auto* r = fill->AddComponent<engine::UIRect>();
    r->anchorMin = r->anchorMax = {0.0f, 0.0f};
    r->pivot = {0.0f, 0.0f};
    r->anchoredPosition = {100.0f, 100.0f};
    r->sizeDelta = {400.0f, 200.0f};
    auto* img = fill->AddComponent<engine::Image>();
    img->color = {1.0f, 0.0f, 0.0f, 1.0f};
    img->fillAmount = 0.5f;
    g.Frames(1);

    sdlfront::OffscreenTarget target(540, 960); // half the screen: the rect lands at 50..250 x, 810..910 y
    ASSERT_TRUE(target.ok());
    target.Draw(w);
    auto red = [&](int x, int y)
    {
        const SDL_Color c = target.PixelAt(x, y);
        return c.r > 200 && c.g < 50 && c.b < 50;
    };
    EXPECT_TRUE(red(55, 900));
    EXPECT_TRUE(red(145, 815));
    EXPECT_FALSE(red(155, 860)) << "beyond half of the fill";
    EXPECT_FALSE(red(45, 860)) << "left of the rect";
    EXPECT_FALSE(red(100, 800)) << "above the rect";
}

/// A frame rendered by the real executable from a replay, read back as RGBA.
struct Shot
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    SDL_Color At(int x, int y) const
    {
        const uint8_t* p =
            rgba.data() +
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

Shot ShootReplay(const std::string& replay, int frame, const std::string& dir)
{
    const std::string shot = dir + "/shot.png";
    const testing_support::ZefaRun run =
        testing_support::RunZefa("--headless --replay " + replay + " --screenshot " + shot + " --at " +
                                 std::to_string(frame) + " --data-dir " + dir + "/data");
    EXPECT_EQ(run.code, 0) << run.out;
    Shot s;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (!loaded) return s;
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!png) return s;
    s.w = png->w;
    s.h = png->h;
    for (int y = 0; y < png->h; ++y)
    {
        const auto* row = static_cast<const uint8_t*>(png->pixels) + y * png->pitch;
        s.rgba.insert(s.rgba.end(), row, row + png->w * 4);
    }
    SDL_FreeSurface(png);
    return s;
}

TEST(WindowRender, TheHudLevelLabelShowsOverTheSceneAtTheLevelStartAndThenFadesOut)
{
    // The real executable renders the shipped level 1 win at frame 30, the level's fade-in done and its
    // label up, and at frame 200, the run under way and the label faded out.
    const std::string dir = ::testing::TempDir() + "zefa-render-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    const Shot before = ShootReplay(ZEFA_CONTENT_DIR "/replays/Lv1-win.replay", 30, dir);
    const Shot during = ShootReplay(ZEFA_CONTENT_DIR "/replays/Lv1-win.replay", 200, dir);
    std::filesystem::remove_all(dir);
    ASSERT_GT(before.w, 0);
    ASSERT_GT(during.w, 0);
    std::set<uint32_t> colours;
    for (int y = 0; y < during.h; y += 8)
        for (int x = 0; x < during.w; x += 8)
        {
            const SDL_Color c = during.At(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GE(colours.size(), 4u) << "sky, ground, character and HUD";

    // Where the HUD lays its level label out on the reference screen, and in which colour it writes.
    GameWorld g;
    g.world->input.screenWidth = 1080.0f;
    g.world->input.screenHeight = 1920.0f;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(2);
    engine::GameObject* label = g.world->Find("ZefaPrefab/GameUI/LevelId");
    ASSERT_NE(label, nullptr);
    const auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "LEVEL 1");
    const engine::Rect r = label->GetComponent<engine::UIRect>()->ScreenRect();
    auto textColoured = [&](SDL_Color c)
    {
        return std::abs(c.r - Byte(text->color.r)) < 24 && std::abs(c.g - Byte(text->color.g)) < 24 &&
               std::abs(c.b - Byte(text->color.b)) < 24;
    };
    struct Count
    {
        int inside = 0, coloured = 0, besideColoured = 0;
    };
    auto count = [&](const Shot& s)
    {
        Count n;
        const float sx = static_cast<float>(s.w) / 1080.0f, sy = static_cast<float>(s.h) / 1920.0f;
        for (int y = static_cast<int>((1920.0f - r.max.y) * sy);
             y < static_cast<int>((1920.0f - r.min.y) * sy); ++y)
        {
            for (int x = static_cast<int>(r.min.x * sx); x < static_cast<int>(r.max.x * sx); ++x)
            {
                ++n.inside;
                n.coloured += textColoured(s.At(x, y));
            }
            // Left of the label on the same rows: the sky, not text.
            for (int x = 0; x < static_cast<int>(r.min.x * sx) - 4; ++x)
                n.besideColoured += textColoured(s.At(x, y));
        }
        return n;
    };
    const Count shown = count(before), faded = count(during);
    EXPECT_GT(shown.coloured, 300) << "of " << shown.inside << " pixels in the label's rect";
    EXPECT_LT(shown.coloured, shown.inside / 2) << "letters, not a filled box";
    EXPECT_EQ(shown.besideColoured, 0);
    EXPECT_LT(faded.coloured, 10) << "the label has faded out once the run is under way";
}
} // namespace

TEST(WindowRender, ALongGroundSplitIntoPiecesShowsNoBackgroundThroughItsSeams)
{
    // The level's ground: a long thin box, cut into many small triangles for the painter's sort. Where
    // the pieces meet, the magenta background must not show through.
    GameWorld g;
    engine::World& w = *g.world;
    for (engine::Camera* c : w.FindObjectsOfType<engine::Camera>())
        c->gameObject()->SetActive(false);
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    engine::GameObject* cam = w.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.0f, 6.0f, -9.0f});
    cam->transform()->SetEulerAngles({22.0f, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
    engine::GameObject* ground = w.CreateGameObject("Ground");
    ground->transform()->SetPosition({0.0f, -0.1f, 60.0f});
    auto* shape = ground->AddComponent<engine::ShapeRenderer>();
    shape->shape = engine::ShapeType::Box;
    shape->size = {12.0f, 0.2f, 130.0f};
    shape->color = {0.4f, 0.7f, 0.4f, 1.0f};
    g.Frames(1);

    sdlfront::OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.ok());
    target.Draw(w);
    // The ground fills the lower part of the picture and narrows towards the horizon: scan a box that
    // lies inside it at every row.
    int holes = 0, covered = 0;
    for (int y = 600; y < 960; ++y)
        for (int x = 150; x < 390; ++x)
        {
            const SDL_Color c = target.PixelAt(x, y);
            const bool background = c.r > 200 && c.g < 60 && c.b > 200;
            holes += background;
            covered += !background;
        }
    EXPECT_GT(covered, 0);
    EXPECT_EQ(holes, 0) << "background pixels along the ground's seams";
}

TEST(WindowRender, TheCharacterStandsOnTheGroundInsideItsCollider)
{
    // The painter's sort cannot draw a body that sinks into the ground: a buried part would show through
    // the ground in spikes below it. The drawn body stands on the ground (its soles touch it) and stays
    // within the collider's height.
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(60);
    const engine::CapsuleCollider* collider = nullptr;
    for (engine::CapsuleCollider* c : g.world->FindObjectsOfType<engine::CapsuleCollider>())
        if (c->gameObject()->CompareTag("Player")) collider = c;
    ASSERT_NE(collider, nullptr);
    engine::GameObject* character = collider->gameObject();
    const glm::mat4& body = character->transform()->localToWorldMatrix();
    const float low = (body * glm::vec4(collider->center - glm::vec3(0, collider->height / 2, 0), 1)).y;
    const float high = (body * glm::vec4(collider->center + glm::vec3(0, collider->height / 2, 0), 1)).y;
    float lowest = 1e9f, highest = -1e9f;
    int parts = 0;
    for (engine::ShapeRenderer* r : character->GetComponentsInChildren<engine::ShapeRenderer>())
    {
        // Capsules and cylinders reach y = +-1 of their unit shape, the others +-0.5.
        const bool tall = r->shape == engine::ShapeType::Capsule || r->shape == engine::ShapeType::Cylinder;
        const glm::vec3 half(0.5f, tall ? 1.0f : 0.5f, 0.5f);
        const glm::mat4 drawn = glm::scale(r->transform()->localToWorldMatrix(), r->size);
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 c((corner & 1 ? 1 : -1) * half.x, (corner & 2 ? 1 : -1) * half.y,
                              (corner & 4 ? 1 : -1) * half.z);
            const float y = (drawn * glm::vec4(c, 1)).y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        ++parts;
    }
    EXPECT_GT(parts, 10) << "a body of head, torso, arms and legs";
    EXPECT_GE(lowest, low - 0.03f) << "a part below the ground's top";
    EXPECT_LE(lowest, low + 0.03f) << "the feet float above the ground";
    EXPECT_LE(highest, high + 0.05f) << "taller than the collider";
    EXPECT_GE(highest, high - 0.2f) << "much shorter than the collider";
}
