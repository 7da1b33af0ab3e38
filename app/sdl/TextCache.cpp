// Fonts open lazily per size; rendered strings live while they are drawn and a little longer.
#include "sdl/TextCache.h"
#include "sdl/GlTexture.h"
#include <algorithm>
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
// Counted in EndFrame calls: a text last used at frame 10 is dropped when the counter reaches 131.
constexpr long kKeepFrames = 120;

// The error_code overload makes a path that cannot be checked count as missing instead of
// throwing. The result is empty when no path exists.
template <std::size_t N> std::string FirstExisting(const char* const (&paths)[N])
{
    std::error_code ec;
    for (const char* p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}
} // namespace

TextCache::TextCache()
{
    // SDL_ttf counts its initialisations, so every cache starts and stops it once.
    if (TTF_Init() != 0) return;
    // Set only after TTF_Init succeeds, so the destructor calls TTF_Quit only to match a
    // successful start.
    _ttfStarted = true;
    _regularPath = FirstExisting(kRegular);
    _boldPath = FirstExisting(kBold);
    // Without a bold face, bold text is drawn with the regular one.
    if (_boldPath.empty()) _boldPath = _regularPath;
}

TextCache::~TextCache()
{
    for (auto& [key, e] : _texts)
        if (e.texture.texture) glDeleteTextures(1, &e.texture.texture);
    // Fonts have to be closed before TTF_Quit. Entries can be null, because Font also stores
    // failed opens.
    for (auto& [key, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_ttfStarted) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold)
{
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const std::string& path = bold ? _boldPath : _regularPath;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    // A failure is stored as null too, so a missing or unreadable face is not opened again for
    // this size and weight.
    _fonts[key] = f;
    return f;
}

TextTexture TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int column)
{
    if (text.empty() || !ready()) return {};
    // Arguments are normalised before the key is made, so requests that would render alike share
    // one entry: sizes 600 and 512 both become 512.
    pixelSize = std::clamp(pixelSize, 4, 512);
    wrapWidth = std::max(0, wrapWidth);
    column = wrapWidth > 0 ? std::clamp(column, 0, 2) : 0; // one line has nothing to line up
    const auto key = std::make_tuple(text, pixelSize, bold, wrapWidth, column);
    if (auto it = _texts.find(key); it != _texts.end())
    {
        // Using a text renews its lifetime; EndFrame drops only those not asked for lately.
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    Entry e;
    e.lastUsed = _frame;
    if (TTF_Font* font = Font(pixelSize, bold))
    {
        const SDL_Color white{255, 255, 255, 255};
        // The font is shared by every text of its size, so the alignment is set for each rendering.
        static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                             TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(font, kWrapAlign[column]);
        SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                        static_cast<Uint32>(wrapWidth))
                                       : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (s)
        {
            e.texture = UploadSurface(s);
            SDL_FreeSurface(s);
        }
    }
    // An entry is stored even when the font or the rendering failed. Its empty texture then
    // answers later calls, so the work is not repeated until the entry expires.
    _texts.emplace(key, e);
    return e.texture;
}

// Gives the size of the text without wrapping and creates no texture. The size is clamped as in
// Get so that both use the same font, which stays open in the cache.
SDL_Point TextCache::Measure(const std::string& text, int pixelSize, bool bold)
{
    SDL_Point size{0, 0};
    if (text.empty() || !ready()) return size;
    if (TTF_Font* font = Font(std::clamp(pixelSize, 4, 512), bold))
        if (TTF_SizeUTF8(font, text.c_str(), &size.x, &size.y) != 0) size = {0, 0};
    return size;
}

// Call once per frame, as this alone advances the clock for ageing. It deletes GL textures, so a
// TextTexture should be fetched again through Get each frame rather than kept. Fonts stay open
// until the destructor.
void TextCache::EndFrame()
{
    ++_frame;
    for (auto it = _texts.begin(); it != _texts.end();)
    {
        if (_frame - it->second.lastUsed > kKeepFrames)
        {
            if (it->second.texture.texture) glDeleteTextures(1, &it->second.texture.texture);
            it = _texts.erase(it);
        }
        else
            ++it;
    }
}
} // namespace sdlfront
