// The display is opened once per process and kept: EGL counts nothing, and terminating it under a
// second live context would pull that context away.
#include "sdl/HeadlessGl.h"
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>

namespace sdlfront
{
namespace
{
std::string EglError(const char* what)
{
    char code[16];
    // eglGetError also resets the stored code, so it has to be read once, straight after the call
    // that failed.
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// The first call does the work and its outcome stays in the statics: later calls return the same
// display, or the same failure text without trying again.
EGLDisplay SurfacelessDisplay(std::string& error)
{
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried)
    {
        tried = true;
        // The platform call is an EGL extension, so it is looked up at run time; a null pointer is
        // handled like a missing platform.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = getPlatformDisplay
                           ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                           : EGL_NO_DISPLAY;
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY)
            failure = "no EGL surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)";
        else if (!eglInitialize(d, &major, &minor))
            failure = EglError("eglInitialize");
        else
            display = d;
    }
    // On success this assigns an empty string, which clears what the caller held.
    error = failure;
    return display;
}
} // namespace

HeadlessGl::HeadlessGl()
{
    EGLDisplay display = SurfacelessDisplay(_error);
    if (display == EGL_NO_DISPLAY) return;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        _error = EglError("eglBindAPI");
        return;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // With no matching config the context is asked for with a null one, which drivers supporting
    // contexts without a config accept; otherwise eglCreateContext reports the failure.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT)
    {
        _error = EglError("eglCreateContext (OpenGL ES 3.0)");
        return;
    }
    // With no surface there is no default framebuffer to draw to, so rendering has to go to
    // framebuffer objects.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    {
        _error = EglError("eglMakeCurrent without a surface");
        eglDestroyContext(display, context);
        return;
    }
    // The members are set after the last step that can fail, so ok() and the destructor see a
    // context that was made current successfully.
    _display = display;
    _context = context;
}

HeadlessGl::~HeadlessGl()
{
    if (!_context) return;
    // The context is released first when it is current, since EGL would otherwise put off its
    // destruction; another instance's current context is left alone.
    if (eglGetCurrentContext() == _context)
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
}

void HeadlessGl::MakeCurrent() const
{
    if (_context) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
}
} // namespace sdlfront
