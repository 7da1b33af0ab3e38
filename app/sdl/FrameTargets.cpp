// Four samples where the driver offers them (llvmpipe and phones do); one where it does not.
#include "sdl/FrameTargets.h"
#include <algorithm>
#include <cstring>

namespace sdlfront
{
namespace
{
constexpr GLint kWantedSamples = 4;
}

FrameTargets::~FrameTargets()
{
    Release();
}

// Each name is checked and then zeroed, so this can run before the first Begin or twice in a row.
// The GL context that made the objects must still be current, also when the destructor calls it.
void FrameTargets::Release()
{
    if (_msaa) glDeleteFramebuffers(1, &_msaa);
    if (_resolved) glDeleteFramebuffers(1, &_resolved);
    const GLuint buffers[] = {_msaaColor, _msaaDepth, _resolvedColor};
    for (GLuint b : buffers)
        if (b) glDeleteRenderbuffers(1, &b);
    _msaa = _msaaColor = _msaaDepth = _resolved = _resolvedColor = 0;
    _width = _height = 0;
}

void FrameTargets::Begin(int width, int height)
{
    // The _msaa test makes the targets on the first call even if the size asked for equals the
    // initial 0 x 0.
    if (width != _width || height != _height || !_msaa)
    {
        Release();
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // A driver maximum of 8 gives 4 samples, 2 gives 2, and 0 still gives 1.
        _samples = std::clamp<GLint>(maxSamples, 1, kWantedSamples);
        _width = width;
        _height = height;
        glGenRenderbuffers(1, &_msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &_msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
        // Depth takes the same sample count as colour; with differing counts the framebuffer would
        // be incomplete and nothing could be drawn.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &_msaa);
        glBindFramebuffer(GL_FRAMEBUFFER, _msaa);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
        glGenRenderbuffers(1, &_resolvedColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolvedColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &_resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColor);
    }
    // Bound on every call, not just after a rebuild, because Resolve, BlitTo and Read leave other
    // framebuffers bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _msaa);
    glViewport(0, 0, _width, _height);
}

void FrameTargets::Resolve() const
{
    if (!_resolvedStale) return;
    _resolvedStale = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaa);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
    // GL ES resolves samples only between rectangles of equal size, so this copy never scales;
    // BlitTo scales from the plain target afterwards.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTargets::BlitTo(GLuint framebuffer, int width, int height) const
{
    // The direct path is for samples not yet resolved; once Resolve has run, the plain target
    // already holds the frame and is copied instead.
    if (_resolvedStale && width == _width && height == _height && !_directResolveFails)
    {
        // Empties errors left by earlier calls, so the check after the blit sees only the blit's
        // own.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaa);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // _resolvedStale stays true here, so a later Read of the same frame still resolves it.
        if (glGetError() == GL_NO_ERROR) return;
        // Remembered across frames and resizes, so the refused blit is not tried again.
        _directResolveFails = true;
    }
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == _width && height == _height ? GL_NEAREST : GL_LINEAR);
}

void FrameTargets::Read(std::vector<uint8_t>& rgba) const
{
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    rgba.resize(row * static_cast<std::size_t>(_height));
    if (rgba.empty()) return;
    // glReadPixels cannot read a multisampled framebuffer, so the pixels come from the resolved
    // one.
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL counts rows from the bottom; pictures and tests count from the top.
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends towards the middle: with 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays.
    for (int y = 0; y < _height / 2; ++y)
    {
        uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<std::size_t>(_height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}
} // namespace sdlfront
