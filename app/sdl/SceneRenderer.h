// Draws a world through an SDL renderer: the scene from the main camera, flat shaded and depth sorted,
// then the UI on top. The same code serves the window, screenshots and the render benchmark.
#pragma once
#include "engine/render/RenderList.h"
#include "sdl/SpriteShapes.h"
#include "sdl/TextCache.h"
#include <SDL.h>
#include <cstddef>
#include <vector>

namespace engine
{
class World;
}

namespace sdlfront
{
/// What the last Draw produced, for tests and the benchmark.
struct DrawStats
{
    std::size_t triangles = 0;
    std::size_t texts3d = 0;
    std::size_t uiImages = 0;
    std::size_t uiTexts = 0;
    /// Where each 3D text landed, in target pixels (it may reach past the target's edges).
    std::vector<SDL_FRect> text3dBoxes;
};

/// Sets every camera's pixel size to the world's screen size, so aspect and screen rays match it.
void SyncCameraTargets(engine::World& world);

class SceneRenderer
{
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    /// Draws one frame into a target of `width` x `height` pixels. The UI is laid out for the world's
    /// screen size (world.input) and scaled to the target. `edgePulse` (0..1) lights the screen edges
    /// (the vibration stand-in on desktop).
    void Draw(engine::World& world, int width, int height, float edgePulse = 0.0f);
    const DrawStats& stats() const { return _stats; }
    TextCache& texts() { return _texts; }

  private:
    struct Tri
    {
        SDL_Vertex v[3];
        float depth;
    };
    void DrawScene(engine::World& world, int width, int height);
    void AddShape(const engine::RenderShape& shape, const glm::mat4& view, const glm::mat4& proj);
    engine::Color Shade(const engine::Color& base, glm::vec3 normal, glm::vec3 at) const;
    void AddParticle(const engine::RenderParticle& p, const glm::mat4& view, const glm::mat4& proj);
    /// `seal`: each triangle is pushed out by a fraction of a pixel so that the pieces of a surface overlap
    /// (opaque surfaces only; a translucent one would show its overlaps).
    void AddPolygon(const glm::vec4* clip, int count, SDL_Color color, float depth, bool seal);
    void FlushTriangles(std::size_t& next, float untilDepth);
    void DrawText3D(const engine::RenderText& t, const glm::mat4& view, const glm::mat4& proj);
    void DrawUi(engine::World& world, int width, int height);
    /// A named sprite's polygons laid into `box` (target pixels) in `col`, shifted by each polygon's tone.
    void DrawSprite(const std::vector<SpritePolygon>& shape, const SDL_FRect& box, SDL_Color col);

    SDL_Renderer* _renderer;
    TextCache _texts;
    engine::RenderList _list;
    std::vector<Tri> _tris;
    std::vector<SDL_Vertex> _batch;
    glm::vec3 _cameraPos{0.0f};
    glm::vec3 _cameraForward{0.0f, 0.0f, 1.0f};
    bool _orthographic = false;
    int _width = 0, _height = 0;
    DrawStats _stats;
};
} // namespace sdlfront
