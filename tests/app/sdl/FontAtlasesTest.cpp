// Text from glyph atlases: kerning, wrapping and line alignment of the layout, the size ladder, and a HUD
// counter that changes every frame without packing a glyph or uploading a texture.
#include "sdl/FontAtlases.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "sdl/GlyphAtlas.h"
#include "sdl/HeadlessGl.h"
#include "sdl/Offscreen.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
using testing_support::GameWorld;

struct Bounds
{
    float left = 1e9f, right = -1e9f;
};

/// The horizontal reach of the quads of each line (by the quads' tops, a line skip apart).
std::vector<Bounds> LineBounds(const sdlfront::TextLayout& layout, float lineSkip)
{
    std::vector<Bounds> lines;
    for (const sdlfront::TextQuad& q : layout.quads)
    {
        const auto n = static_cast<std::size_t>((q.a.y + q.b.y) * 0.5f / lineSkip);
        if (lines.size() <= n) lines.resize(n + 1);
        lines[n].left = std::min(lines[n].left, q.a.x);
        lines[n].right = std::max(lines[n].right, q.b.x);
    }
    return lines;
}

TEST(FontAtlases, LayoutKernsWrapsAtWordsAndLinesUpEachLine)
{
    sdlfront::HeadlessGl gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    sdlfront::FontAtlases fonts;
    ASSERT_TRUE(fonts.ready()) << "DejaVu Sans is missing (fonts-dejavu-core)";

    EXPECT_LT(fonts.Measure("AV", 40, true).x,
              fonts.Measure("A", 40, true).x + fonts.Measure("V", 40, true).x)
        << "the pair is kerned";
    const int lineHeight = fonts.Measure("Ag", 40, false).y;
    ASSERT_GT(lineHeight, 40);

    sdlfront::TextLayout layout;
    const std::string text = "Which flag has a red maple leaf on it";
    for (int column : {0, 1, 2})
    {
        SCOPED_TRACE("column " + std::to_string(column));
        ASSERT_TRUE(fonts.Layout(text, 40.0f, false, 300.0f, column, layout));
        const std::vector<Bounds> lines = LineBounds(layout, static_cast<float>(lineHeight));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NEAR(layout.height, static_cast<float>(lineHeight) * static_cast<float>(lines.size()), 1.0f);
        EXPECT_LE(layout.width, 300.0f);
        for (const Bounds& b : lines)
        {
            EXPECT_GE(b.left, -2.0f);
            EXPECT_LE(b.right, layout.width + 2.0f);
            // Each line sits on the block's left, centre or right (within a glyph's side bearing).
            const float off[] = {b.left, (b.left + b.right - layout.width) * 0.5f, b.right - layout.width};
            EXPECT_NEAR(off[column], 0.0f, 4.0f);
        }
    }
    // Words are not cut when they fit: "maple" stays whole, so no line ends inside it.
    ASSERT_TRUE(
        fonts.Layout("maple maple maple", 40.0f, false, fonts.Measure("maple map", 40, false).x, 0, layout));
    EXPECT_EQ(LineBounds(layout, static_cast<float>(lineHeight)).size(), 3u);
    // A word wider than the line breaks between its letters and stays inside the width.
    ASSERT_TRUE(fonts.Layout("WWWWWWWWWWWW", 40.0f, true, 120.0f, 0, layout));
    EXPECT_GT(LineBounds(layout, static_cast<float>(lineHeight)).size(), 2u);
    for (const sdlfront::TextQuad& q : layout.quads)
        EXPECT_LE(q.b.x, 122.0f);
    // Broken UTF-8 and line breaks of its own still lay out.
    ASSERT_TRUE(fonts.Layout("A\xff\xfe\nB\xe2\x82", 20.0f, false, 0.0f, 0, layout));
    EXPECT_EQ(LineBounds(layout, static_cast<float>(fonts.Measure("Ag", 20, false).y)).size(), 2u);
    EXPECT_FALSE(fonts.Layout("   ", 20.0f, false, 0.0f, 0, layout)) << "blanks draw nothing";
}

TEST(FontAtlases, SizesShareAtlasesOnALadderThatStaysCloseToTheRequest)
{
    struct Case
    {
        float requested;
        int atlas;
    };
    const Case cases[] = {{1.0f, 4},   {12.0f, 12}, {12.4f, 12},   {40.0f, 40},   {41.0f, 42},
                          {79.0f, 80}, {90.0f, 92}, {200.0f, 200}, {203.0f, 200}, {5000.0f, 512}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(sdlfront::FontAtlases::AtlasSize(c.requested), c.atlas);
    }
    for (float px = 4.0f; px <= 512.0f; px += 1.0f)
        EXPECT_NEAR(static_cast<float>(sdlfront::FontAtlases::AtlasSize(px)) / px, 1.0f, 0.026f) << px;
}

TEST(FontAtlases, ACounterChangingEveryFramePacksNoGlyphAndUploadsNoTexture)
{
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    ASSERT_TRUE(w.LoadSceneNow("Level"));
    g.Frames(40);
    engine::GameObject* count = w.Find("ZefaPrefab/GameUI/Coins/Count");
    ASSERT_NE(count, nullptr);
    auto* text = count->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    sdlfront::OffscreenTarget target(270, 480);
    ASSERT_TRUE(target.ok()) << target.error();
    target.Draw(w);
    sdlfront::FontAtlases& fonts = target.scene().texts();
    const std::size_t packed = fonts.glyphsPacked(), uploads = fonts.textureUploads(),
                      atlases = fonts.atlasCount();
    const std::size_t glyphsBefore = target.scene().stats().uiGlyphs;
    for (int coins = 100; coins < 1100; coins += 17)
    {
        text->text = std::to_string(coins);
        target.Draw(w);
    }
    EXPECT_EQ(fonts.glyphsPacked(), packed);
    EXPECT_EQ(fonts.textureUploads(), uploads);
    EXPECT_EQ(fonts.atlasCount(), atlases);
    EXPECT_EQ(target.scene().stats().uiGlyphs, glyphsBefore + 1) << "a fourth digit is drawn";
}
} // namespace

namespace
{
/// The atlas's texels of one glyph, read back through a framebuffer.
std::vector<uint8_t> TexelsOf(const sdlfront::GlyphAtlas& atlas, const sdlfront::AtlasGlyph& g)
{
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.texture(), 0);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(g.width * g.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(g.x, g.y, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fb);
    std::vector<uint8_t> red;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        red.push_back(rgba[i]);
    return red;
}

TEST(FontAtlases, AFullAtlasGrowsAndKeepsTheGlyphsItHeld)
{
    sdlfront::HeadlessGl gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 64);
    if (!font)
    {
        TTF_Quit();
        GTEST_SKIP() << "DejaVu Sans is missing (fonts-dejavu-core)";
    }
    {
        sdlfront::GlyphAtlas atlas(font, 64);
        const sdlfront::AtlasGlyph a = atlas.Glyph(U'A');
        ASSERT_GT(a.width, 10);
        const std::vector<uint8_t> before = TexelsOf(atlas, a);
        const int width = atlas.textureWidth(), height = atlas.textureHeight();
        const std::size_t uploads = atlas.textureUploads();
        for (char32_t c = 0x100; c < 0x250; ++c) // Latin Extended: far more than the first texture holds
            atlas.Glyph(c);
        EXPECT_GT(atlas.textureUploads(), uploads);
        EXPECT_GT(atlas.textureWidth() * atlas.textureHeight(), width * height);
        const sdlfront::AtlasGlyph again = atlas.Glyph(U'A');
        EXPECT_EQ(again.x, a.x);
        EXPECT_EQ(again.y, a.y);
        EXPECT_EQ(TexelsOf(atlas, again), before) << "the glyph's texels moved or were lost in the growth";
        // Every packed glyph has a place of its own inside the texture.
        const sdlfront::AtlasGlyph last = atlas.Glyph(0x24F);
        EXPECT_LE(last.x + last.width, atlas.textureWidth());
        EXPECT_LE(last.y + last.height, atlas.textureHeight());
    }
    TTF_Quit();
}
} // namespace
