// The frame's framebuffers: a multisampled colour and depth target drawn into, and a plain RGBA8 one it
// resolves into, which the window blits to its screen and headless runs read back.
#pragma once
#include "sdl/GlApi.h"
#include <cstdint>
#include <vector>

namespace sdlfront
{
class FrameTargets
{
  public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    /// (Re)makes the targets when the size changed; binds the multisampled one for drawing.
    void Begin(int width, int height);
    /// Marks the frame drawn: its samples are resolved when first asked for (a window of the same size
    /// takes them straight from the multisampled target, one copy fewer per frame).
    void Finish() { _resolvedStale = true; }
    /// Resolves the samples into the plain target now, once per frame.
    void Resolve() const;
    /// Copies the frame into `framebuffer` (0: the window's), scaled to `width` x `height`.
    void BlitTo(GLuint framebuffer, int width, int height) const;
    /// The frame as RGBA rows from the top.
    void Read(std::vector<uint8_t>& rgba) const;
    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }

  private:
    void Release();
    int _width = 0, _height = 0, _samples = 0;
    GLuint _msaa = 0, _msaaColor = 0, _msaaDepth = 0;
    GLuint _resolved = 0, _resolvedColor = 0;
    mutable bool _resolvedStale = false;
    /// A driver may refuse to resolve into a window whose pixel format differs; then it goes through the
    /// plain target.
    mutable bool _directResolveFails = false;
};
} // namespace sdlfront
