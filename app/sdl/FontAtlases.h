// Text drawn with DejaVu Sans through SDL_ttf glyph atlases: one atlas per face and pixel size, and the
// layout of a string into quads from it (kerning, word wrap, line alignment), shared by the UI and the 3D
// text billboards.
#pragma once
#include "sdl/GlyphAtlas.h"
#include <SDL.h>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdlfront
{
/// One glyph's quad: corners from the block's top-left (pixels, y down) and its texture coordinates.
struct TextQuad
{
    glm::vec2 a, b;
    glm::vec2 uvA, uvB;
};

/// A laid-out text: the quads of its glyphs, all from one atlas texture, and the block's size.
struct TextLayout
{
    GLuint texture = 0;
    float width = 0.0f, height = 0.0f;
    /// The atlas's pixels per requested pixel is 1: the quads fall on whole pixels when the block does.
    bool exactSize = false;
    std::vector<TextQuad> quads;
};

class FontAtlases
{
  public:
    /// Needs a current GL context; without the font files every layout is empty.
    FontAtlases();
    ~FontAtlases();
    FontAtlases(const FontAtlases&) = delete;
    FontAtlases& operator=(const FontAtlases&) = delete;

    /// True when the regular font was found.
    bool ready() const { return !_regularPath.empty(); }
    /// Lays out `text` (UTF-8, '\n' breaks lines) at `pixelSize` (clamped to 4..512). With `wrapWidth` > 0
    /// words wrap at that width (a word longer than a line breaks between letters); lines line up by
    /// `column`: 0 left, 1 centre, 2 right. False (and an empty layout) when there is nothing to draw.
    bool Layout(const std::string& text, float pixelSize, bool bold, float wrapWidth, int column,
                TextLayout& out);
    /// Width and height in pixels of the text on one line (0 x 0 without the font).
    SDL_Point Measure(const std::string& text, int pixelSize, bool bold);
    /// Drops atlases no text used for a while; call once per frame.
    void EndFrame();

    /// The atlas size a request draws from: exact up to 40 pixels, then in steps of 2, 4 and 8 pixels
    /// (at most 2.5 % off), so a text that grows in an animation passes through few atlases.
    static int AtlasSize(float pixelSize);
    /// Over the atlases alive: glyphs rasterised and uploaded, whole-texture uploads, atlases.
    std::size_t glyphsPacked() const;
    std::size_t textureUploads() const;
    std::size_t atlasCount() const { return _atlases.size(); }

  private:
    GlyphAtlas* Atlas(int size, bool bold);
    std::string _regularPath, _boldPath;
    std::map<std::pair<int, bool>, std::unique_ptr<GlyphAtlas>> _atlases;
    std::vector<char32_t> _codePoints; // scratch of Layout
    long _frame = 0;
    bool _ttfStarted = false;
};
} // namespace sdlfront
