// Textured, tinted triangles gathered and drawn in as few calls as the order allows: the UI and the 3D
// text billboards. Every texture switch flushes, so draw order is kept exactly.
#pragma once
#include "engine/Color.h"
#include "sdl/GlApi.h"
#include "sdl/GlProgram.h"
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sdlfront
{
struct QuadVertex
{
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color; // straight alpha; the shader premultiplies
};

class QuadBatch
{
  public:
    /// Needs a current GL context; false with the reason when the program does not build.
    bool Init(std::string& error);
    ~QuadBatch();

    /// Starts a run drawn with `matrix` (pixels or world to clip space).
    void Begin(const glm::mat4& matrix);
    /// An axis-aligned quad from `a` to `b` (pixels, y down) with texture coordinates `uvA` to `uvB`.
    void Rect(GLuint texture, glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, const glm::vec4& color);
    /// A quad of four corners in order around it.
    void Quad(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
              const QuadVertex& d);
    /// One triangle.
    void Triangle(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c);
    /// Draws what is gathered.
    void Flush();
    GLuint white() const { return _white; }

  private:
    void Use(GLuint texture);
    GlProgram _program;
    GLint _matrix = -1;
    GLuint _vao = 0, _vbo = 0, _white = 0;
    GLuint _texture = 0;
    std::vector<QuadVertex> _vertices;
};
} // namespace sdlfront
