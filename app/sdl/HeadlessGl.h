// An OpenGL ES 3 context without a display: EGL's surfaceless platform on Mesa (llvmpipe on servers).
#pragma once
#include <string>

namespace sdlfront
{
class HeadlessGl
{
  public:
    /// Makes an ES 3 context and makes it current on this thread; `ok()` says whether it worked.
    HeadlessGl();
    ~HeadlessGl();
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    bool ok() const { return _context != nullptr; }
    const std::string& error() const { return _error; }
    /// Makes this context current again (after another one was).
    void MakeCurrent() const;

  private:
    void* _display = nullptr;
    void* _context = nullptr;
    std::string _error;
};
} // namespace sdlfront
