// The sun's shadow map: a depth texture seen from the sun, covering the part of the view near the camera.
#pragma once
#include "sdl/GlApi.h"
#include <glm/glm.hpp>

namespace sdlfront
{
class ShadowMap
{
  public:
    /// A square depth map of `size` texels; needs a current GL context.
    explicit ShadowMap(int size = 1024);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Fits the sun's orthographic view around the camera's view up to `distance` world units and binds
    /// the map for drawing depth. `sunDirection` is the unit direction the light travels.
    void Begin(const glm::mat4& cameraViewProj, glm::vec3 sunDirection, float distance, float cameraNear,
               float cameraFar);
    /// World to the sun's clip space (depth -1..1), valid after Begin.
    const glm::mat4& lightViewProj() const { return _lightViewProj; }
    GLuint texture() const { return _depth; }
    int size() const { return _size; }

  private:
    int _size;
    GLuint _depth = 0, _framebuffer = 0;
    glm::mat4 _lightViewProj{1.0f};
};
} // namespace sdlfront
