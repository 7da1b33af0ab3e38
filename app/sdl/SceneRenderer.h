// Draws a world with OpenGL ES 3: the sky, the scene from the main camera with a depth buffer, the sun's
// shadow map, per-pixel light and fog, multisampled; then transparent things far to near and the UI on
// top. The same code serves the window, headless screenshots and the render benchmarks.
#pragma once
#include "engine/render/RenderList.h"
#include "sdl/FontAtlases.h"
#include "sdl/FrameTargets.h"
#include "sdl/GlProgram.h"
#include "sdl/QuadBatch.h"
#include "sdl/ShadowMap.h"
#include "sdl/ShapeMeshes.h"
#include "sdl/SpriteCache.h"
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class World;
class GameObject;
} // namespace engine

namespace sdlfront
{
/// What the last Draw produced, for tests and the benchmarks.
struct DrawStats
{
    std::size_t shapes = 0;
    std::size_t triangles = 0;
    std::size_t particles = 0;
    std::size_t texts3d = 0;
    std::size_t uiImages = 0;
    std::size_t uiTexts = 0;
    /// Glyph quads of the UI's texts.
    std::size_t uiGlyphs = 0;
    /// Where each 3D text landed, in target pixels (it may reach past the target's edges).
    std::vector<SDL_FRect> text3dBoxes;
};

/// Sets every camera's pixel size to the world's screen size, so aspect and screen rays match it.
void SyncCameraTargets(engine::World& world);

class SceneRenderer
{
  public:
    /// Needs a current OpenGL ES 3 context for its whole life; `ok()` says whether its programs built.
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    /// Draws one frame of `width` x `height` pixels into the renderer's own target. The UI is laid out for
    /// the world's screen size (world.input) and scaled to the target. `edgePulse` (0..1) lights the
    /// screen edges (the vibration stand-in on desktop).
    void Draw(engine::World& world, int width, int height, float edgePulse = 0.0f);
    /// Copies the last frame into a framebuffer (0: the window's) of `width` x `height` pixels.
    void Present(GLuint framebuffer, int width, int height) const
    {
        _targets.BlitTo(framebuffer, width, height);
    }
    /// Resolves the last frame's samples now (reading or presenting it does so when needed).
    void Resolve() const { _targets.Resolve(); }
    /// The last frame as RGBA rows from the top (width() x height() pixels).
    void ReadPixels(std::vector<uint8_t>& rgba) const { _targets.Read(rgba); }
    int width() const { return _targets.width(); }
    int height() const { return _targets.height(); }
    const DrawStats& stats() const { return _stats; }
    FontAtlases& texts() { return _texts; }

  private:
    struct Instance
    {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;    // x: the "_Rate" blink
        glm::vec4 normal[3]; // columns of the inverse transpose of the model's 3 x 3, for the normals
    };
    /// Instances [first, first + count) of one mesh, drawn with one call.
    struct Run
    {
        int mesh; // index into _meshes
        bool mirrored;
        std::size_t first, count;
    };
    struct ParticleInstance
    {
        glm::vec4 centerSize;
        glm::vec4 color;
    };

    /// The lit shape program for `lights` point lights (0..4), built on first use, with its uniforms.
    struct LitProgram
    {
        GlProgram program;
        GLint viewProj = -1, lightViewProj = -1, cameraPos = -1, sunDirection = -1, sunColor = -1;
        GLint skyAmbient = -1, groundAmbient = -1, fogColor = -1, fogRange = -1;
        GLint lightPosition = -1, lightColor = -1, lightDirection = -1;
    };
    LitProgram* Lit(int lights);
    void BuildPrograms();
    void UploadMeshes();
    void AddMesh(const std::vector<MeshVertex>& mesh);
    /// The mesh a shape draws with, -1 for none (an extrusion's outline mesh is made on first sight).
    int MeshOf(const engine::RenderShape& s);
    void GatherShapes();
    void SetEnvironment(const engine::Camera& camera);
    void DrawShadows();
    void DrawSky();
    void DrawRun(const Run& run);
    void DrawOpaque();
    void DrawTransparent();
    void DrawParticles(std::size_t first, std::size_t count);
    void DrawText3D(const engine::RenderText& t);
    void DrawUi(engine::World& world, int width, int height);
    void DrawEdgePulse(float strength, int width, int height);

    std::string _error;
    FrameTargets _targets;
    std::unique_ptr<ShadowMap> _shadow;
    std::unique_ptr<LitProgram> _lit[5]; // by point-light count
    LitProgram* _frameLit = nullptr;     // the one this frame's shapes use
    GlProgram _shadowProgram, _skyProgram, _particleProgram;
    GLint _shadowLightViewProj = -1, _skyInverseViewProj = -1, _skyZenith = -1, _skyHorizon = -1,
          _skyBelow = -1, _particleView = -1, _particleProj = -1;
    QuadBatch _quads;
    FontAtlases _texts;
    TextLayout _layout; // scratch of the text draws
    SpriteCache _sprites;
    GLuint _meshVao = 0, _meshVbo = 0, _instanceVbo = 0;
    GLuint _particleVao = 0, _particleCorners = 0, _particleVbo = 0, _emptyVao = 0;
    struct MeshRange
    {
        GLint first;
        GLsizei count;
    };
    std::vector<MeshRange> _meshes; // the unit shapes' by engine::ShapeType, then each outline's
    std::vector<MeshVertex> _meshData;
    std::size_t _meshesUploaded = 0;
    std::map<std::vector<float>, int> _outlineMeshes;

    engine::RenderList _list;
    std::vector<Instance> _instances;
    std::vector<Run> _opaque, _casters, _transparent;
    std::vector<float> _transparentDepths; // of the transparent instances, far to near
    std::vector<ParticleInstance> _particles;
    glm::mat4 _viewProj{1.0f};
    glm::vec3 _cameraPos{0.0f};
    glm::vec3 _sunDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 _sunColor{0.0f};
    glm::vec3 _zenith{0.0f}, _horizon{0.0f}, _below{0.0f};
    float _cameraNear = 0.3f, _cameraFar = 1000.0f;
    float _pixelsPerUnitAtOne = 1.0f; // target pixels of a unit seen at a distance of one
    int _width = 0, _height = 0;
    DrawStats _stats;
};
} // namespace sdlfront
