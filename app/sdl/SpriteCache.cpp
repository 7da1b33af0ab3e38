// SVGs are rasterised with their longest side at kRasterSize pixels, whatever size the file declares, and
// mipmapped, so an icon stays crisp on a large screen and smooth where it is drawn small.
#include "sdl/SpriteCache.h"
#include "engine/ui/Image.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace sdlfront
{
namespace
{
constexpr float kRasterSize = 512.0f;

/// The number in `attribute="N"` inside the root tag, or 0.
float RootAttribute(const std::string& svg, std::size_t tagEnd, const std::string& attribute)
{
    const std::size_t svgTag = svg.find("<svg");
    for (std::size_t at = svg.find(attribute + "=\"", svgTag); at != std::string::npos && at < tagEnd;
         at = svg.find(attribute + "=\"", at + 1))
        if (at > 0 && std::isspace(static_cast<unsigned char>(svg[at - 1])))
            return std::strtof(svg.c_str() + at + attribute.size() + 2, nullptr);
    return 0.0f;
}

/// The SVG text with its root width and height scaled so that the longer side is kRasterSize.
std::string Resized(std::string svg)
{
    const std::size_t svgTag = svg.find("<svg");
    const std::size_t tagEnd = svg.find('>', svgTag);
    if (svgTag == std::string::npos || tagEnd == std::string::npos) return svg;
    const float w = RootAttribute(svg, tagEnd, "width"), h = RootAttribute(svg, tagEnd, "height");
    if (!(w > 0.0f) || !(h > 0.0f)) return svg;
    const float k = kRasterSize / std::max(w, h);
    for (const auto& [name, value] : {std::pair{"width", w * k}, std::pair{"height", h * k}})
    {
        const std::string key = std::string(" ") + name + "=\"";
        const std::size_t at = svg.find(key, svgTag);
        if (at == std::string::npos || at > tagEnd) continue;
        const std::size_t close = svg.find('"', at + key.size());
        svg.replace(at + key.size(), close - at - key.size(),
                    std::to_string(static_cast<int>(std::lround(value))));
    }
    return svg;
}

SDL_Surface* Load(const std::filesystem::path& file)
{
    if (file.extension() != ".svg") return IMG_Load(file.string().c_str());
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = Resized(text.str());
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSVG_RW(rw); // reads the stream but leaves it open
    SDL_RWclose(rw);
    return surface;
}
} // namespace

SpriteCache::~SpriteCache()
{
    for (auto& [name, image] : _sprites)
        if (image.texture) glDeleteTextures(1, &image.texture);
}

const GlImage* SpriteCache::Get(const std::filesystem::path& contentRoot, const std::string& name,
                                std::string& error)
{
    if (auto it = _sprites.find(name); it != _sprites.end())
        return it->second.texture ? &it->second : nullptr;
    GlImage& image = _sprites[name];
    const std::filesystem::path file = engine::Image::SpriteFile(contentRoot, name);
    if (file.empty())
    {
        error = "sprite \"" + name + "\" has no file sprites/" + name + ".svg (or .png)";
        return nullptr;
    }
    SDL_Surface* surface = Load(file);
    if (!surface)
    {
        error = "sprite \"" + name + "\" cannot be read from " + file.string() + ": " + IMG_GetError();
        return nullptr;
    }
    image = UploadSurface(surface);
    SDL_FreeSurface(surface);
    if (!image.texture)
    {
        error = "sprite \"" + name + "\" cannot be converted to RGBA";
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, image.texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return &image;
}
} // namespace sdlfront
