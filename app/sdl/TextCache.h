// Text drawn with DejaVu Sans through SDL_ttf: fonts by pixel size and a cache of rendered strings as GL
// textures.
#pragma once
#include "sdl/GlTexture.h"
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <tuple>

namespace sdlfront
{
using TextTexture = GlImage;

class TextCache
{
  public:
    /// Needs a current GL context; without the font files every look-up gives an empty texture.
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// True when the regular font was found.
    bool ready() const { return _regularPath.size() > 0; }
    /// The text at a pixel size (clamped to 4..512), wrapped at `wrapWidth` pixels when positive. The
    /// lines of a wrapped text line up by `column`: 0 left, 1 centre, 2 right.
    TextTexture Get(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0, int column = 0);
    /// Width and height in pixels of one unwrapped line of the text (0 x 0 without the font).
    SDL_Point Measure(const std::string& text, int pixelSize, bool bold);
    /// Drops the textures unused for a while; call once per frame.
    void EndFrame();

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    struct Entry
    {
        TextTexture texture;
        long lastUsed = 0;
    };
    std::string _regularPath, _boldPath;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<std::tuple<std::string, int, bool, int, int>, Entry> _texts;
    long _frame = 0;
    bool _ttfStarted = false;
};
} // namespace sdlfront
