// End to end: a headless screenshot of the star runner in play shows the HUD's coin and gem counters,
// each with its icon in its own colour and the record's count written in white.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "support/GameWorld.h"
#include "support/RunZefa.h"
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Owns its surface and frees it at the end, also when an assertion leaves the test early. A copy
// would free the same surface twice, so a Shot must not be copied.
struct Shot
{
    SDL_Surface* png = nullptr;
    ~Shot() { SDL_FreeSurface(png); }
    // Rows are pitch bytes apart, which may be more than the width times 4. This needs the
    // four-byte RGBA32 format and a position inside the image; neither is checked.
    SDL_Color At(int x, int y) const
    {
        const auto* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    /// Pixels of a rect of the 1080 x 1920 reference screen (origin bottom-left) that pass `test`.
    template <class F> int Count(const engine::Rect& r, F&& test) const
    {
        const float sx = static_cast<float>(png->w) / 1080.0f, sy = static_cast<float>(png->h) / 1920.0f;
        int n = 0;
        // Image rows count from the top while the rect counts from the bottom, so max.y gives the
        // first row. On a 1920 high image, y from 1800 to 1900 covers rows 20 to 119; at half
        // size, rows 10 to 59.
        for (int y = static_cast<int>((1920.0f - r.max.y) * sy);
             y < static_cast<int>((1920.0f - r.min.y) * sy); ++y)
            for (int x = static_cast<int>(r.min.x * sx); x < static_cast<int>(r.max.x * sx); ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

bool Near(SDL_Color c, const engine::Color& want)
{
    // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. Each channel may then differ by
    // up to 39; alpha is ignored.
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(c.r - byte(want.r)) < 40 && std::abs(c.g - byte(want.g)) < 40 &&
           std::abs(c.b - byte(want.b)) < 40;
}
} // namespace

TEST(HudCountersShot, TheCoinAndGemCountersShowInAHeadlessScreenshotOfPlay)
{
    const std::string dir = ::testing::TempDir() + "zefa-counters-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    const std::string file = dir + "/counters.png";
    const testing_support::ZefaRun run = testing_support::RunZefa(
        "--headless --replay " ZEFA_CONTENT_DIR "/replays/Lv4-win.replay --screenshot " + file +
        " --at 400 --data-dir " + dir + "/data");
    ASSERT_EQ(run.code, 0) << run.out;
    Shot shot;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Whatever format the file loads in, At needs four bytes per pixel in the order red, green,
    // blue, alpha.
    shot.png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot.png, nullptr);

    // The layout of the counters on the reference screen, from the HUD itself.
    testing_support::GameWorld g;
    // The screen size is set to the reference before the scene loads, because Count expects its
    // rects in those units and scales them to the screenshot itself.
    g.world->input.screenWidth = 1080.0f;
    g.world->input.screenHeight = 1920.0f;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(2);
    for (const char* counter : {"Coins", "Gems"})
    {
        SCOPED_TRACE(counter);
        const std::string path = std::string("ZefaPrefab/GameUI/") + counter;
        engine::GameObject* icon = g.world->Find(path + "/Icon");
        engine::GameObject* count = g.world->Find(path + "/Count");
        ASSERT_TRUE(icon && count);
        const engine::Color colour = icon->GetComponent<engine::Image>()->color;
        const engine::Rect iconRect = icon->GetComponent<engine::UIRect>()->ScreenRect();
        // A test that accepts any pixel gives the rect's area in pixels, the base for the share
        // below.
        const int iconPixels = shot.Count(iconRect, [](SDL_Color) { return true; });
        EXPECT_GT(shot.Count(iconRect, [&](SDL_Color c) { return Near(c, colour); }), iconPixels / 8)
            << "the icon is drawn in its colour (a shaded sprite, not a filled box)";
        const engine::Rect countRect = count->GetComponent<engine::UIRect>()->ScreenRect();
        const int white =
            shot.Count(countRect, [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
        // A missing count fails this lower limit, and a solid white box fails the upper limit of
        // half the rect.
        EXPECT_GT(white, 40) << "the count is written";
        EXPECT_LT(white, shot.Count(countRect, [](SDL_Color) { return true; }) / 2) << "in letters";
    }
    std::filesystem::remove_all(dir);
}
