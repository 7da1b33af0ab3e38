/*
 * Builds a GL program from vertex and fragment shader source and deletes it with its owner. Build
 * compiles both stages, then links them; a failure at either step returns false with the driver's
 * log in the error text, after deleting the objects that attempt made.
 */
#include "sdl/GlProgram.h"
#include <algorithm>
#include <vector>

namespace sdlfront
{
namespace
{
GLuint Compile(GLenum kind, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so a driver without a log yields an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
} // namespace

GlProgram::~GlProgram()
{
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* vertex, const char* fragment, std::string& error)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // GL keeps attached shaders until the program goes, so they can be released here whether or
    // not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(_id, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(_id);
    _id = 0;
    return false;
}
} // namespace sdlfront
