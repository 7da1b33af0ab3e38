/*
 * Collects triangles in a CPU-side vector and draws them with one shader program, one texture and
 * one matrix at a time. The shape calls pass through Use, which draws the pending vertices before
 * the texture changes, then append their own. Init has to succeed first, and Begin has to set the
 * matrix before shapes are added. The last run stays in memory until Flush, so callers must flush
 * before other drawing that has to appear on top.
 */
#include "sdl/QuadBatch.h"
#include "sdl/GlTexture.h"
#include "sdl/SceneShaders.h"
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace sdlfront
{
bool QuadBatch::Init(std::string& error)
{
    if (!_program.Build(shaders::kQuadVertex, shaders::kQuadFragment, error)) return false;
    _matrix = _program.Uniform("uMatrix");
    // glUniform1i writes to the program in use, so the program is bound first; the sampler then
    // stays on texture unit 0, where Flush binds.
    glUseProgram(_program.id());
    glUniform1i(_program.Uniform("uTexture"), 0);
    _white = WhiteTexture();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    // The pointer calls record the buffer bound at this moment in the vertex array, so _vbo must
    // be bound before them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    return true;
}

QuadBatch::~QuadBatch()
{
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_white) glDeleteTextures(1, &_white);
}

void QuadBatch::Begin(const glm::mat4& matrix)
{
    // Vertices already gathered belong to the previous matrix and must be drawn before it is
    // overwritten.
    Flush();
    glUseProgram(_program.id());
    glUniformMatrix4fv(_matrix, 1, GL_FALSE, glm::value_ptr(matrix));
}

void QuadBatch::Use(GLuint texture)
{
    // Texture 0 stands for a plain colour: the white texel leaves the tint unchanged.
    if (texture == 0) texture = _white;
    if (texture != _texture && !_vertices.empty()) Flush();
    _texture = texture;
}

void QuadBatch::Rect(GLuint texture, glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB,
                     const glm::vec4& color)
{
    Use(texture);
    const QuadVertex v00{{a.x, a.y, 0.0f}, uvA, color}, v10{{b.x, a.y, 0.0f}, {uvB.x, uvA.y}, color};
    const QuadVertex v11{{b.x, b.y, 0.0f}, uvB, color}, v01{{a.x, b.y, 0.0f}, {uvA.x, uvB.y}, color};
    // Two triangles share the diagonal from v00 to v11, so a rectangle adds six vertices.
    _vertices.insert(_vertices.end(), {v00, v10, v11, v00, v11, v01});
}

void QuadBatch::Quad(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
                     const QuadVertex& d)
{
    Use(texture);
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void QuadBatch::Triangle(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c)
{
    Use(texture);
    _vertices.insert(_vertices.end(), {a, b, c});
}

void QuadBatch::Flush()
{
    if (_vertices.empty()) return;
    glUseProgram(_program.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The store is replaced on each flush, so the driver need not wait for draws still reading the
    // old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(QuadVertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    _vertices.clear();
}
} // namespace sdlfront
