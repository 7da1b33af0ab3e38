// One font face at one pixel size: its glyphs rasterised once by SDL_ttf and packed into one GL texture,
// so any text of that face and size is drawn as quads from it and a changed string uploads nothing.
#pragma once
#include "sdl/GlApi.h"
#include <SDL_ttf.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sdlfront
{
/// Where a glyph lies in its atlas and how it sits on the line, in the atlas's pixels.
struct AtlasGlyph
{
    int x = 0, y = 0;          // top-left texel of its ink in the atlas
    int width = 0, height = 0; // of its ink; 0 for blanks such as the space
    int left = 0, top = 0;     // of its ink from the pen position and the line's top
    int advance = 0;           // pen move to the next glyph, before kerning
};

class GlyphAtlas
{
  public:
    /// Takes ownership of `font` (opened at `pixelSize`). Needs a current GL context.
    GlyphAtlas(TTF_Font* font, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph of a code point, rasterised and packed on its first use (printable ASCII is packed when
    /// the atlas is made, so counters and most labels never pack while they change).
    const AtlasGlyph& Glyph(char32_t codePoint);
    /// Kerning between two code points in pixels (usually 0 or negative).
    int Kerning(char32_t previous, char32_t next) const;

    int pixelSize() const { return _pixelSize; }
    /// Distance between the baselines of two lines, and the height of one line.
    int lineSkip() const { return _lineSkip; }
    int lineHeight() const { return _lineHeight; }
    GLuint texture() const { return _texture; }
    int textureWidth() const { return _texWidth; }
    int textureHeight() const { return _texHeight; }
    /// Glyphs rasterised and uploaded so far, and whole-texture uploads (the first and each growth).
    std::size_t glyphsPacked() const { return _glyphsPacked; }
    std::size_t textureUploads() const { return _textureUploads; }

    /// Frame bookkeeping for the atlas set: the last frame a text used it.
    long lastUsed = 0;

  private:
    AtlasGlyph Rasterise(char32_t codePoint);
    /// A free spot of `w` x `h` texels, growing the texture when the shelves are full; false when even
    /// the largest texture has no room.
    bool Reserve(int w, int h, int& x, int& y);
    void UploadAll();

    TTF_Font* _font;
    int _pixelSize;
    int _lineSkip = 0, _lineHeight = 0, _ascent = 0;
    GLuint _texture = 0;
    int _texWidth = 0, _texHeight = 0;
    std::vector<uint8_t> _pixels; // the texture's copy (one coverage byte per texel), kept for growth
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    AtlasGlyph _ascii[128];
    bool _asciiPacked[128] = {};
    std::unordered_map<char32_t, AtlasGlyph> _others;
    std::size_t _glyphsPacked = 0, _textureUploads = 0;
};
} // namespace sdlfront
