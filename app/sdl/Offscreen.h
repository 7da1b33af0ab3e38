// Rendering without a display: the GL renderer in a headless EGL context, read back and saved as PNG.
#pragma once
#include "sdl/HeadlessGl.h"
#include "sdl/SceneRenderer.h"
#include <SDL.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdlfront
{
class OffscreenTarget
{
  public:
    /// A target of `width` x `height` pixels (clamped to 1..8192) with a GL context of its own.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// False when there is no GL context or the renderer did not build; `error()` says why.
    bool ok() const { return _scene && _scene->ok(); }
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }

    /// Draws a frame and waits until the GPU has finished it.
    void Draw(engine::World& world);
    /// The pixel at (x, y) from the top-left, as RGBA.
    SDL_Color PixelAt(int x, int y) const;
    /// Writes the last frame as PNG, making the file's folder when needed.
    bool SavePng(const std::string& path, std::string& error) const;
    SceneRenderer& scene() { return *_scene; }

  private:
    void ReadBack() const;
    int _width, _height;
    HeadlessGl _gl;
    std::unique_ptr<SceneRenderer> _scene;
    std::string _error;
    mutable std::vector<uint8_t> _pixels;
    mutable bool _stale = true;
};
} // namespace sdlfront
