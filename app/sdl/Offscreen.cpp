// The software target needs no video subsystem, so it works on servers and in tests.
#include "sdl/Offscreen.h"
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <filesystem>

namespace sdlfront
{
OffscreenTarget::OffscreenTarget(int width, int height)
    : _width(std::clamp(width, 1, 8192)), _height(std::clamp(height, 1, 8192))
{
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface)
    {
        _error = SDL_GetError();
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer)
    {
        _error = SDL_GetError();
        return;
    }
    _scene = std::make_unique<SceneRenderer>(_renderer);
}

OffscreenTarget::~OffscreenTarget()
{
    _scene.reset(); // its textures belong to the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenTarget::Draw(engine::World& world)
{
    if (!ok()) return;
    _scene->Draw(world, _width, _height);
    SDL_RenderPresent(_renderer);
}

SDL_Color OffscreenTarget::PixelAt(int x, int y) const
{
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const auto* row =
        static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    SDL_Color c{};
    SDL_GetRGBA(pixel, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenTarget::SavePng(const std::string& path, std::string& error) const
{
    if (!_surface)
    {
        error = _error;
        return false;
    }
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (IMG_SavePNG(_surface, path.c_str()) != 0)
    {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}
} // namespace sdlfront
