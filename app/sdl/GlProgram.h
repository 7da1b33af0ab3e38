// A linked shader program and its uniform locations, looked up once by name.
#pragma once
#include "sdl/GlApi.h"
#include <string>

namespace sdlfront
{
class GlProgram
{
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links GLSL ES 3.00 sources; false with the compiler's log in `error`.
    bool Build(const char* vertex, const char* fragment, std::string& error);
    GLuint id() const { return _id; }
    /// -1 for a uniform the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

  private:
    GLuint _id = 0;
};
} // namespace sdlfront
