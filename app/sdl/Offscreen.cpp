// Pixels are read back once per drawn frame, on the first question about them.
#include "sdl/Offscreen.h"
#include "sdl/RendererPicture.h"
#include <algorithm>

namespace sdlfront
{
// _gl is declared before _scene, so its context already exists and is current when the renderer
// creates its GL objects in the body.
OffscreenTarget::OffscreenTarget(int width, int height)
    : _width(std::clamp(width, 1, 8192)), _height(std::clamp(height, 1, 8192))
{
    if (!_gl.ok())
    {
        _error = "no headless OpenGL ES 3 context: " + _gl.error();
        return;
    }
    _scene = std::make_unique<SceneRenderer>();
    if (!_scene->ok()) _error = "the GL renderer did not build: " + _scene->error();
}

OffscreenTarget::~OffscreenTarget()
{
    _gl.MakeCurrent(); // the renderer's GL objects belong to this context
    _scene.reset();
}

void OffscreenTarget::Draw(engine::World& world)
{
    if (!ok()) return;
    _gl.MakeCurrent();
    _scene->Draw(world, _width, _height);
    _scene->Resolve(); // an offscreen frame is drawn to be read
    glFinish();
    // The pixels in _pixels now belong to an earlier frame; the next ReadBack replaces them.
    _stale = true;
}

void OffscreenTarget::ReadBack() const
{
    if (!_stale) return;
    _stale = false;
    // Without a frame of the target's size the picture becomes transparent black, so _pixels still
    // has width * height * 4 bytes and PixelAt can index it.
    if (!ok() || _scene->width() != _width || _scene->height() != _height)
    {
        _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
        return;
    }
    _gl.MakeCurrent();
    _scene->ReadPixels(_pixels);
}

SDL_Color OffscreenTarget::PixelAt(int x, int y) const
{
    // Outside the target the answer is transparent black, given before a read-back is spent on it.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    ReadBack();
    // Four bytes per pixel, rows from the top: in a target 100 wide, (3, 2) starts at byte (2 *
    // 100 + 3) * 4 = 812.
    const uint8_t* p =
        _pixels.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenTarget::SavePng(const std::string& path, std::string& error) const
{
    if (!ok())
    {
        error = _error;
        return false;
    }
    ReadBack();
    return SaveRgbaPng(_pixels, _width, _height, path, error);
}
} // namespace sdlfront
