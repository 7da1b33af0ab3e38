// Glyphs go on shelves left to right; a full texture doubles (height first) and is uploaded again from
// its copy, which is rare: a new glyph otherwise uploads only its own texels.
#include "sdl/GlyphAtlas.h"
#include <algorithm>
#include <cmath>

namespace sdlfront
{
namespace
{
constexpr int kPadding = 2; // empty texels around each glyph, so filtering never bleeds
constexpr int kLargestWanted = 4096;
constexpr int kStartGlyphs = 24; // room at first: a few labels' worth; the texture grows as needed
constexpr const char kPrepacked[] = "0123456789"; // counters change every frame and must never pack

/// The largest side the atlas grows to: 4096 texels, or less where the driver allows less (OpenGL ES 3.0
/// promises 2048).
int MaxTextureSide()
{
    static const int side = []
    {
        GLint max = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
        return std::clamp(static_cast<int>(max), 64, kLargestWanted);
    }();
    return side;
}

int PowerOfTwoAtLeast(int v)
{
    int p = 64;
    while (p < v && p < MaxTextureSide())
        p *= 2;
    return p;
}

/// The one byte of coverage per texel, from a rendered glyph (white, blended).
void Coverage(SDL_Surface* glyph, std::vector<uint8_t>& out, int& w, int& h, int& inkX, int& inkY)
{
    w = h = inkX = inkY = 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
    auto alpha = [&](int x, int y)
    { return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alpha(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= left)
    {
        w = right - left + 1;
        h = bottom - top + 1;
        inkX = left;
        inkY = top;
        out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[static_cast<std::size_t>(y * w + x)] = alpha(left + x, top + y);
    }
    SDL_FreeSurface(rgba);
}
} // namespace

GlyphAtlas::GlyphAtlas(TTF_Font* font, int pixelSize) : _font(font), _pixelSize(pixelSize)
{
    _lineSkip = TTF_FontLineSkip(font);
    _lineHeight = TTF_FontHeight(font);
    _ascent = TTF_FontAscent(font);
    const int cellW = (pixelSize * 7) / 10 + 2 * kPadding, cellH = _lineHeight + 2 * kPadding;
    _texWidth =
        PowerOfTwoAtLeast(static_cast<int>(std::sqrt(static_cast<double>(kStartGlyphs) * cellW * cellH)));
    _texWidth = std::max(_texWidth, PowerOfTwoAtLeast(cellW * 2));
    _texHeight = _texWidth;
    _pixels.assign(static_cast<std::size_t>(_texWidth) * static_cast<std::size_t>(_texHeight), 0);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One coverage byte per texel, read as premultiplied white (c, c, c, c) like every other UI texture.
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    UploadAll();
    for (const char* c = kPrepacked; *c; ++c)
        Glyph(static_cast<char32_t>(*c));
}

GlyphAtlas::~GlyphAtlas()
{
    if (_texture) glDeleteTextures(1, &_texture);
    if (_font) TTF_CloseFont(_font);
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codePoint)
{
    if (codePoint < 128)
    {
        if (!_asciiPacked[codePoint])
        {
            _ascii[codePoint] = Rasterise(codePoint);
            _asciiPacked[codePoint] = true;
        }
        return _ascii[codePoint];
    }
    auto it = _others.find(codePoint);
    if (it == _others.end()) it = _others.emplace(codePoint, Rasterise(codePoint)).first;
    return it->second;
}

int GlyphAtlas::Kerning(char32_t previous, char32_t next) const
{
    return TTF_GetFontKerningSizeGlyphs32(_font, previous, next);
}

AtlasGlyph GlyphAtlas::Rasterise(char32_t codePoint)
{
    AtlasGlyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(_font, codePoint, &minX, &maxX, &minY, &maxY, &g.advance) != 0) return g;
    if (codePoint < 32 || codePoint == 127) return g; // control characters draw nothing
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(_font, codePoint, white);
    if (!surface) return g;
    std::vector<uint8_t> ink;
    int inkX = 0, inkY = 0;
    Coverage(surface, ink, g.width, g.height, inkX, inkY);
    SDL_FreeSurface(surface);
    if (g.width == 0) return g; // a blank: only its advance counts
    // SDL_ttf renders a glyph with the pen at the left edge (moved right by a negative left bearing) and
    // the line's top at the top edge.
    g.left = inkX + std::min(0, minX);
    g.top = inkY;
    if (!Reserve(g.width + 2 * kPadding, g.height + 2 * kPadding, g.x, g.y))
    {
        g.width = g.height = 0;
        return g;
    }
    g.x += kPadding;
    g.y += kPadding;
    for (int y = 0; y < g.height; ++y)
        std::copy_n(ink.begin() + y * g.width, g.width,
                    _pixels.begin() + static_cast<std::ptrdiff_t>((g.y + y) * _texWidth + g.x));
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE, ink.data());
    ++_glyphsPacked;
    return g;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y)
{
    for (;;)
    {
        if (_shelfX + w > _texWidth)
        {
            _shelfY += _shelfHeight;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (w <= _texWidth && _shelfY + h <= _texHeight)
        {
            x = _shelfX;
            y = _shelfY;
            _shelfX += w;
            _shelfHeight = std::max(_shelfHeight, h);
            return true;
        }
        // Full: double the height (or the width once the height is at the limit) and keep every texel.
        const int limit = MaxTextureSide();
        const bool taller = _texHeight < limit && (_texHeight <= _texWidth || _texWidth >= limit);
        const bool wider = !taller && _texWidth < limit;
        if (!taller && !wider) return false;
        const int newW = wider ? _texWidth * 2 : _texWidth, newH = taller ? _texHeight * 2 : _texHeight;
        std::vector<uint8_t> grown(static_cast<std::size_t>(newW) * static_cast<std::size_t>(newH), 0);
        for (int row = 0; row < _texHeight; ++row)
            std::copy_n(_pixels.begin() + row * _texWidth, _texWidth, grown.begin() + row * newW);
        _pixels.swap(grown);
        // The glyphs keep their texels; their texture coordinates are computed from the size when drawn.
        // A wider texture lets the last shelf run on to the right.
        _texWidth = newW;
        _texHeight = newH;
        UploadAll();
    }
}

void GlyphAtlas::UploadAll()
{
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _texWidth, _texHeight, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
    ++_textureUploads;
}
} // namespace sdlfront
