// The back buffer is read before SDL_RenderPresent, whose buffer contents are undefined afterwards.
#include "sdl/RendererPicture.h"
#include <SDL_image.h>
#include <filesystem>

namespace sdlfront
{
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error)
{
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    {
        error = std::string("no picture to take: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
    {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the window: ") + SDL_GetError();
    if (ok)
    {
        std::error_code ec;
        const std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        ok = IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(s);
    return ok;
}
} // namespace sdlfront
