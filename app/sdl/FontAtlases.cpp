// Layout works in the atlas's own pixels (whole numbers, as SDL_ttf hints them) and scales the result to
// the requested size at the end, so the same string measures and draws alike.
#include "sdl/FontAtlases.h"
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace sdlfront
{
namespace
{
// Where Debian's fonts-dejavu-core puts the faces; the first that exists wins.
constexpr const char* kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/TTF/DejaVuSans.ttf"};
constexpr const char* kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};
constexpr long kKeepFrames = 600; // an atlas no text drew from for ten seconds goes
constexpr char32_t kReplacement = 0xFFFD;

template <std::size_t N> std::string FirstExisting(const char* const (&paths)[N])
{
    std::error_code ec;
    for (const char* p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}

/// UTF-8 to code points; a malformed sequence reads as one replacement character per byte.
void Decode(const std::string& text, std::vector<char32_t>& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size();)
    {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (ok && (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        out.push_back(ok ? c : kReplacement);
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
}

/// One line of a layout: code points [first, last) of the text.
struct Line
{
    std::size_t first, last;
    int width;
};

/// Pen advance of [first, last) with kerning, and how far its ink reaches past the pen's end.
int Width(GlyphAtlas& atlas, const std::vector<char32_t>& cps, std::size_t first, std::size_t last)
{
    int pen = 0, reach = 0;
    for (std::size_t i = first; i < last; ++i)
    {
        if (i > first) pen += atlas.Kerning(cps[i - 1], cps[i]);
        const AtlasGlyph& g = atlas.Glyph(cps[i]);
        if (g.width > 0) reach = std::max(reach, pen + g.left + g.width);
        pen += g.advance;
    }
    return std::max(pen, reach);
}

/// Splits at '\n' and, with a width, between words (or letters, for a word wider than a line).
void BreakLines(GlyphAtlas& atlas, const std::vector<char32_t>& cps, int wrap, std::vector<Line>& lines)
{
    std::size_t start = 0;
    for (std::size_t end = 0; end <= cps.size(); ++end)
    {
        if (end < cps.size() && cps[end] != U'\n') continue;
        std::size_t first = start;
        while (wrap > 0 && first < end && Width(atlas, cps, first, end) > wrap)
        {
            // The longest run of whole words that fits; else the longest run of letters (at least one).
            std::size_t cut = first, spaceCut = first;
            for (std::size_t i = first + 1; i <= end; ++i)
            {
                if (Width(atlas, cps, first, i) > wrap) break;
                cut = i;
                if (i < end && cps[i] == U' ') spaceCut = i;
            }
            std::size_t last = spaceCut > first ? spaceCut : std::max(cut, first + 1);
            lines.push_back({first, last, Width(atlas, cps, first, last)});
            first = last;
            while (first < end && cps[first] == U' ')
                ++first;
        }
        lines.push_back({first, end, Width(atlas, cps, first, end)});
        start = end + 1;
    }
}
} // namespace

FontAtlases::FontAtlases()
{
    // SDL_ttf counts its initialisations, so every set starts and stops it once.
    if (TTF_Init() != 0) return;
    _ttfStarted = true;
    _regularPath = FirstExisting(kRegular);
    _boldPath = FirstExisting(kBold);
    if (_boldPath.empty()) _boldPath = _regularPath;
}

FontAtlases::~FontAtlases()
{
    _atlases.clear(); // their fonts close before SDL_ttf stops
    if (_ttfStarted) TTF_Quit();
}

int FontAtlases::AtlasSize(float pixelSize)
{
    const int px =
        std::clamp(static_cast<int>(std::lround(std::isfinite(pixelSize) ? pixelSize : 4.0f)), 4, 512);
    const int step = px <= 40 ? 1 : px <= 80 ? 2 : px <= 160 ? 4 : 8;
    return std::clamp((px + step / 2) / step * step, 4, 512);
}

GlyphAtlas* FontAtlases::Atlas(int size, bool bold)
{
    const auto key = std::make_pair(size, bold);
    auto it = _atlases.find(key);
    if (it == _atlases.end())
    {
        const std::string& path = bold ? _boldPath : _regularPath;
        TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
        if (!font) return nullptr;
        TTF_SetFontKerning(font, 1);
        it = _atlases.emplace(key, std::make_unique<GlyphAtlas>(font, size)).first;
    }
    it->second->lastUsed = _frame;
    return it->second.get();
}

bool FontAtlases::Layout(const std::string& text, float pixelSize, bool bold, float wrapWidth, int column,
                         TextLayout& out)
{
    out.quads.clear();
    out.width = out.height = 0.0f;
    out.texture = 0;
    if (text.empty() || !ready() || !(pixelSize > 0.0f)) return false;
    pixelSize = std::clamp(pixelSize, 4.0f, 512.0f);
    GlyphAtlas* atlas = Atlas(AtlasSize(pixelSize), bold);
    if (!atlas) return false;
    const float k = pixelSize / static_cast<float>(atlas->pixelSize());
    out.exactSize = std::abs(k - 1.0f) < 1e-4f;
    Decode(text, _codePoints);
    std::vector<Line> lines;
    const int wrap = wrapWidth > 0.0f ? std::max(1, static_cast<int>(std::floor(wrapWidth / k))) : 0;
    BreakLines(*atlas, _codePoints, wrap, lines);
    int blockWidth = 0;
    for (const Line& l : lines)
        blockWidth = std::max(blockWidth, l.width);
    column = std::clamp(column, 0, 2);
    // Glyphs first (packing may grow the texture), texture coordinates after.
    struct Placed
    {
        int x, y;
        const AtlasGlyph* glyph;
    };
    std::vector<Placed> placed;
    for (std::size_t n = 0; n < lines.size(); ++n)
    {
        const Line& l = lines[n];
        int pen = (blockWidth - l.width) * column / 2;
        const int top = static_cast<int>(n) * atlas->lineSkip();
        for (std::size_t i = l.first; i < l.last; ++i)
        {
            if (i > l.first) pen += atlas->Kerning(_codePoints[i - 1], _codePoints[i]);
            const AtlasGlyph& g = atlas->Glyph(_codePoints[i]);
            if (g.width > 0) placed.push_back({pen + g.left, top + g.top, &g});
            pen += g.advance;
        }
    }
    const float tw = static_cast<float>(atlas->textureWidth()),
                th = static_cast<float>(atlas->textureHeight());
    for (const Placed& p : placed)
    {
        const AtlasGlyph& g = *p.glyph;
        const glm::vec2 a(static_cast<float>(p.x) * k, static_cast<float>(p.y) * k);
        out.quads.push_back(
            {a,
             a + glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height)) * k,
             {static_cast<float>(g.x) / tw, static_cast<float>(g.y) / th},
             {static_cast<float>(g.x + g.width) / tw, static_cast<float>(g.y + g.height) / th}});
    }
    out.texture = atlas->texture();
    out.width = static_cast<float>(blockWidth) * k;
    const int lineCount = static_cast<int>(lines.size());
    out.height = static_cast<float>((lineCount - 1) * atlas->lineSkip() + atlas->lineHeight()) * k;
    return !out.quads.empty();
}

SDL_Point FontAtlases::Measure(const std::string& text, int pixelSize, bool bold)
{
    TextLayout layout;
    Layout(text, static_cast<float>(pixelSize), bold, 0.0f, 0, layout);
    return {static_cast<int>(std::ceil(layout.width - 1e-3f)),
            static_cast<int>(std::ceil(layout.height - 1e-3f))};
}

void FontAtlases::EndFrame()
{
    ++_frame;
    std::erase_if(_atlases, [&](const auto& entry) { return _frame - entry.second->lastUsed > kKeepFrames; });
}

std::size_t FontAtlases::glyphsPacked() const
{
    std::size_t n = 0;
    for (const auto& [key, atlas] : _atlases)
        n += atlas->glyphsPacked();
    return n;
}

std::size_t FontAtlases::textureUploads() const
{
    std::size_t n = 0;
    for (const auto& [key, atlas] : _atlases)
        n += atlas->textureUploads();
    return n;
}
} // namespace sdlfront
