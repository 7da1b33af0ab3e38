// Rendering without a display: SDL's software renderer drawing into a memory surface, saved as PNG.
#pragma once
#include "sdl/SceneRenderer.h"
#include <SDL.h>
#include <memory>
#include <string>

namespace sdlfront
{
class OffscreenTarget
{
  public:
    /// A target of `width` x `height` pixels (clamped to 1..8192).
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// False when SDL could not make the surface or the renderer; `error()` says why.
    bool ok() const { return _renderer != nullptr; }
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }

    void Draw(engine::World& world);
    /// The pixel at (x, y) from the top-left, as RGBA.
    SDL_Color PixelAt(int x, int y) const;
    /// Writes the last frame as PNG, making the file's folder when needed.
    bool SavePng(const std::string& path, std::string& error) const;
    SceneRenderer& scene() { return *_scene; }

  private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SceneRenderer> _scene;
    std::string _error;
};
} // namespace sdlfront
