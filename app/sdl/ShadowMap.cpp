// The fit covers the view's nearer part, where shadows are seen, and snaps to whole texels so that
// shadow edges do not crawl while the camera follows the player.
#include "sdl/ShadowMap.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace sdlfront
{
namespace
{
constexpr float kCasterReach = 60.0f; // world units towards the sun that may still cast into the view
}

ShadowMap::ShadowMap(int size) : _size(size)
{
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _size, _size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

ShadowMap::~ShadowMap()
{
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_depth) glDeleteTextures(1, &_depth);
}

void ShadowMap::Begin(const glm::mat4& cameraViewProj, glm::vec3 sunDirection, float distance,
                      float cameraNear, float cameraFar)
{
    // The corners of the camera's view from its near plane to `distance`, in world space.
    const glm::mat4 inverse = glm::inverse(cameraViewProj);
    const float range = std::max(cameraFar - cameraNear, 1e-3f);
    const float share = std::clamp((distance - cameraNear) / range, 0.0f, 1.0f);
    glm::vec3 corners[8];
    int n = 0;
    for (int z = 0; z < 2; ++z)
        for (int y = -1; y <= 1; y += 2)
            for (int x = -1; x <= 1; x += 2)
            {
                const glm::vec4 nearP = inverse * glm::vec4(x, y, -1.0f, 1.0f);
                const glm::vec4 farP = inverse * glm::vec4(x, y, 1.0f, 1.0f);
                const glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
                corners[n++] = z == 0 ? a : a + (b - a) * share;
            }
    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Turned towards the sun but not moved: the texel grid stays put in the world.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& c : corners)
    {
        const glm::vec3 p = glm::vec3(view * glm::vec4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A square extent snapped to texels keeps the texel size and grid fixed from frame to frame.
    const float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y));
    const float texel = extent / static_cast<float>(_size);
    const glm::vec2 mid = glm::floor((glm::vec2(lo) + glm::vec2(hi)) * 0.5f / texel) * texel;
    const glm::mat4 proj = glm::ortho(mid.x - extent * 0.5f, mid.x + extent * 0.5f, mid.y - extent * 0.5f,
                                      mid.y + extent * 0.5f, -hi.z - kCasterReach, -lo.z + 1.0f);
    _lightViewProj = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}
} // namespace sdlfront
