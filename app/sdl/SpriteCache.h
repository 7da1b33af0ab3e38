// The UI's sprites: content SVG (or PNG) files rasterised once into mipmapped GL textures.
#pragma once
#include "sdl/GlTexture.h"
#include <filesystem>
#include <map>
#include <string>

namespace sdlfront
{
class SpriteCache
{
  public:
    SpriteCache() = default;
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite `name` from the content root's sprites folder, loaded on first use; null when it has no
    /// file or the file cannot be read, with the reason in `error` on that first look-up only.
    const GlImage* Get(const std::filesystem::path& contentRoot, const std::string& name, std::string& error);

  private:
    std::map<std::string, GlImage> _sprites; // a failed name keeps an empty image, so it is reported once
};
} // namespace sdlfront
