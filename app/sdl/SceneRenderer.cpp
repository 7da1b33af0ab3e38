// The frame: shadow map, sky, opaque shapes (instanced per mesh, near to far for early depth rejection),
// then shapes with alpha, particles and 3D texts in one far-to-near order, then the UI.
#include "sdl/SceneRenderer.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "sdl/SceneShaders.h"
#include "sdl/ShapeMeshes.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace sdlfront
{
namespace
{
constexpr int kShapeCount = kUnitShapeCount;
constexpr float kShadowDistance = 45.0f; // world units from the camera that receive sun shadows
constexpr GLuint kInstanceVectors = 9;   // model matrix, colour, parameters, normal matrix: attributes 2..10
constexpr float kNoCutoff = -3.0e38f;    // "_CutoffHeight" absent: the shape does not dissolve
// Round shapes are cut by the size they show: in pixels of their bounding radius (about three and a half
// times a sphere's own radius) on the target, the finest cut above kFinePixels, the coarse one above
// kCoarsePixels, the tiny one below. Their facets then stay under about a pixel deep.
constexpr float kFinePixels = 120.0f, kCoarsePixels = 36.0f;
constexpr float kShadowCasterMargin = 15.0f; // casters a little beyond still throw shadows into it
constexpr float kFogStart = 45.0f, kFogEnd = 150.0f;
// Without a sun the scene still shows its forms, lit from above and behind the viewer.

glm::vec3 Rgb(const engine::Color& c)
{
    return {c.r, c.g, c.b};
}

// One infinite or NaN element is enough to reject a matrix.
bool Finite(const glm::mat4& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!std::isfinite(m[i][j])) return false;
    return true;
}

/// A sphere around a drawn unit shape (each fits in a cube of half size 1 but the plane, 5).
float BoundsRadius(const engine::RenderShape& s)
{
    // An unscaled cube gives the length of (1, 1, 1), about 1.73, and an unscaled plane 8.66;
    // scaling an axis lengthens its column and so the radius.
    const float half = s.shape == engine::ShapeType::Plane ? 5.0f : 1.0f;
    return half *
           glm::length(glm::vec3(glm::length(glm::vec3(s.world[0])), glm::length(glm::vec3(s.world[1])),
                                 glm::length(glm::vec3(s.world[2]))));
}

// OpenGL ES 3.0 has no draw call with a base instance, so a run starts at `first` by moving the
// attribute pointers: first = 10 begins at byte 1440. The pointers are stored in the bound vertex
// array, which must be _meshVao.
void InstanceAttributes(GLuint buffer, std::size_t first)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(float) * 4 * kInstanceVectors);
    const std::size_t base = first * sizeof(float) * 4 * kInstanceVectors;
    for (GLuint i = 0; i < kInstanceVectors; ++i)
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + sizeof(float) * 4 * i));
}
} // namespace

// Gives the cameras the world's screen size in whole pixels, 1279.6 becoming 1280. The lower bound
// of 1 keeps a width-to-height ratio finite for an empty screen.
void SyncCameraTargets(engine::World& world)
{
    const int w = std::max(1, static_cast<int>(std::lround(world.input.screenWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(world.input.screenHeight)));
    for (engine::Camera* c : world.FindObjectsOfType<engine::Camera>())
    {
        c->pixelWidth = w;
        c->pixelHeight = h;
    }
}

// Needs a current GL context. Each stage runs after the previous one succeeded, so when a build
// fails the shadow map and the meshes do not exist, and Draw has to stop at its ok() test.
SceneRenderer::SceneRenderer()
{
    BuildPrograms();
    if (!ok()) return;
    if (!_quads.Init(_error)) return;
    _shadow = std::make_unique<ShadowMap>();
    UploadMeshes();
}

// The constructor may have stopped before creating these objects, so names that are still 0 are
// skipped. The context they were made in must be current.
SceneRenderer::~SceneRenderer()
{
    const GLuint buffers[] = {_meshVbo, _instanceVbo, _particleCorners, _particleVbo};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    const GLuint arrays[] = {_meshVao, _particleVao, _emptyVao};
    for (GLuint a : arrays)
        if (a) glDeleteVertexArrays(1, &a);
}

// Stops at the first program that does not build, leaving its log in _error. Uniform locations are
// fetched once here because looking them up by name in each frame would be wasteful.
void SceneRenderer::BuildPrograms()
{
    struct Source
    {
        GlProgram* program;
        const char* vertex;
        const char* fragment;
    };
    const Source sources[] = {{&_shadowProgram, shaders::kShadowVertex, shaders::kShadowFragment},
                              {&_skyProgram, shaders::kSkyVertex, shaders::kSkyFragment},
                              {&_particleProgram, shaders::kParticleVertex, shaders::kParticleFragment}};
    for (const Source& s : sources)
        if (!s.program->Build(s.vertex, s.fragment, _error)) return;
    _shadowLightViewProj = _shadowProgram.Uniform("uLightViewProj");
    _skyInverseViewProj = _skyProgram.Uniform("uInverseViewProj");
    _skyZenith = _skyProgram.Uniform("uZenith");
    _skyHorizon = _skyProgram.Uniform("uHorizon");
    _skyBelow = _skyProgram.Uniform("uBelow");
    _particleView = _particleProgram.Uniform("uView");
    _particleProj = _particleProgram.Uniform("uProj");
    // Most levels have no point light: that program is built now, the others when a level needs them.
    if (!Lit(0)) return;
}

SceneRenderer::LitProgram* SceneRenderer::Lit(int lights)
{
    lights = std::clamp(lights, 0, shaders::kMaxLights);
    std::unique_ptr<LitProgram>& slot = _lit[lights];
    if (slot) return slot->program.id() ? slot.get() : nullptr;
    slot = std::make_unique<LitProgram>();
    const std::string fragment =
        "#version 300 es\n#define POINT_LIGHTS " + std::to_string(lights) + "\n" + shaders::kShapeFragment;
    std::string error;
    GlProgram& p = slot->program;
    if (!p.Build(shaders::kShapeVertex, fragment.c_str(), error))
    {
        // Without the plain program nothing draws; a point-light one that fails leaves its lights out.
        if (lights == 0) _error = error;
        return nullptr;
    }
    glUseProgram(p.id());
    glUniform1i(p.Uniform("uShadowMap"), 1);
    LitProgram& l = *slot;
    const std::pair<GLint*, const char*> names[] = {
        {&l.viewProj, "uViewProj"},           {&l.lightViewProj, "uLightViewProj"},
        {&l.cameraPos, "uCameraPos"},         {&l.sunDirection, "uSunDirection"},
        {&l.sunColor, "uSunColor"},           {&l.skyAmbient, "uSkyAmbient"},
        {&l.groundAmbient, "uGroundAmbient"}, {&l.fogColor, "uFogColor"},
        {&l.fogRange, "uFogRange"},           {&l.lightPosition, "uLightPosition"},
        {&l.lightColor, "uLightColor"},       {&l.lightDirection, "uLightDirection"}};
    for (const auto& [location, name] : names)
        *location = p.Uniform(name);
    return slot.get();
}

// The order of the three loops is a contract with MeshOf: with n shapes, fine cuts take indices 0
// to n - 1, coarse ones n to 2n - 1 and tiny ones 2n to 3n - 1. Extruded outlines follow after
// these.
void SceneRenderer::UploadMeshes()
{
    for (int i = 0; i < kShapeCount; ++i)
        AddMesh(UnitMesh(static_cast<engine::ShapeType>(i)));
    for (int i = 0; i < kShapeCount; ++i)
        AddMesh(CoarseUnitMesh(static_cast<engine::ShapeType>(i)));
    for (int i = 0; i < kShapeCount; ++i)
        AddMesh(TinyUnitMesh(static_cast<engine::ShapeType>(i)));
    glGenVertexArrays(1, &_meshVao);
    glBindVertexArray(_meshVao);
    glGenBuffers(1, &_meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshData.size() * sizeof(MeshVertex)),
                 _meshData.data(), GL_STATIC_DRAW);
    // Draw compares this vertex count with _meshData to notice outlines added since the last
    // upload.
    _meshesUploaded = _meshData.size();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &_instanceVbo);
    for (GLuint i = 2; i < 2 + kInstanceVectors; ++i)
    {
        glEnableVertexAttribArray(i);
        // A divisor of 1 advances the attribute per instance instead of per vertex.
        glVertexAttribDivisor(i, 1);
    }
    InstanceAttributes(_instanceVbo, 0);

    glGenVertexArrays(1, &_particleVao);
    glBindVertexArray(_particleVao);
    // Two triangles form a unit square centred on the origin, so a particle's size scales it
    // evenly about its position.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &_particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    for (GLuint i = 1; i < 3; ++i)
    {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
        // Attribute 1 is position and size at offset 0, attribute 2 is colour at offset 16.
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(sizeof(glm::vec4) * (i - 1)));
    }
    // The sky is drawn without vertex attributes; its own empty vertex array keeps the arrays
    // enabled for meshes and particles out of that draw.
    glGenVertexArrays(1, &_emptyVao);
    glBindVertexArray(0);
}

// Appends the vertices and records their range before the insert, so `first` is the old end: after
// 36 vertices, a mesh of 6 gets {36, 6}. Earlier ranges stay valid because data is added at the
// end. The GPU buffer is not touched here.
void SceneRenderer::AddMesh(const std::vector<MeshVertex>& mesh)
{
    _meshes.push_back({static_cast<GLint>(_meshData.size()), static_cast<GLsizei>(mesh.size())});
    _meshData.insert(_meshData.end(), mesh.begin(), mesh.end());
}

// Returns an index into _meshes, or -1 when there is nothing to draw. It can add a mesh, so it has
// to run before the vertex buffer is brought up to date, and after SetEnvironment, whose near
// plane and pixel scale it uses.
int SceneRenderer::MeshOf(const engine::RenderShape& s)
{
    const int shape = static_cast<int>(s.shape);
    if (shape < 0 || shape >= kShapeCount) return -1;
    // A shape that covers few pixels looks the same with a coarser cut of its mesh.
    if (s.shape != engine::ShapeType::Extrusion)
    {
        // The near plane bounds the depth from below, so a shape around or behind the camera does
        // not divide by zero or turn negative. With radius 1.73, depth 20 and 900 pixels per unit
        // at depth 1 the result is about 78, which selects the coarse cut.
        const float pixels = BoundsRadius(s) / std::max(s.depth, _cameraNear) * _pixelsPerUnitAtOne;
        return pixels > kFinePixels     ? shape
               : pixels > kCoarsePixels ? kShapeCount + shape
                                        : 2 * kShapeCount + shape;
    }
    if (!s.outline || s.outline->size() < 3) return -1;
    // An outline is built once, the first time it shows (at level start), and kept for the run.
    std::vector<float> key;
    // The key is the list of coordinates and not the pointer, so shapes with equal outlines share
    // one mesh.
    for (glm::vec2 p : *s.outline)
        key.insert(key.end(), {p.x, p.y});
    if (auto it = _outlineMeshes.find(key); it != _outlineMeshes.end()) return it->second;
    const std::vector<MeshVertex> mesh = ExtrudedMesh(*s.outline);
    int index = -1;
    if (!mesh.empty())
    {
        index = static_cast<int>(_meshes.size());
        AddMesh(mesh);
    }
    // An outline that yields no triangles is stored as -1 too, so its extrusion is not tried
    // again.
    _outlineMeshes.emplace(std::move(key), index);
    return index;
}

// Runs the passes in an order they depend on: environment, gathering, mesh upload, shadows, opaque
// shapes, sky, transparent items, UI. Without a main camera the frame is the UI on black. The size
// is stored before the ok() test, so it is set even when nothing is drawn.
void SceneRenderer::Draw(engine::World& world, int width, int height, float edgePulse)
{
    _stats = {};
    _width = std::max(1, width);
    _height = std::max(1, height);
    if (!ok()) return;
    engine::Camera* camera = engine::Camera::Main(world);
    _targets.Begin(_width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // With a camera the sky paints every pixel the shapes leave, so only depth needs clearing.
    glClear(camera ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera)
    {
        // The camera's aspect follows the world's screen, which the target shares up to a uniform scale.
        camera->pixelWidth = std::max(1, static_cast<int>(std::lround(world.input.screenWidth)));
        camera->pixelHeight = std::max(1, static_cast<int>(std::lround(world.input.screenHeight)));
        // Fills _list, which the following steps read; GatherShapes keeps pointers to its shapes
        // while it sorts them.
        engine::BuildRenderList(world, *camera, _list);
        SetEnvironment(*camera);
        GatherShapes();
        // GatherShapes may have added outlines. The whole buffer is sent again before the shadow
        // pass, the first to draw from it.
        if (_meshData.size() != _meshesUploaded)
        {
            glBindBuffer(GL_ARRAY_BUFFER, _meshVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshData.size() * sizeof(MeshVertex)),
                         _meshData.data(), GL_STATIC_DRAW);
            _meshesUploaded = _meshData.size();
        }
        DrawShadows();
        // The shadow pass drew elsewhere, so the frame's target is selected again.
        _targets.Begin(_width, _height);
        // Opaque shapes come before the sky so that the depth test spares the sky the covered
        // pixels. This call also chooses _frameLit and sets the uniforms that DrawTransparent
        // reuses.
        DrawOpaque();
        DrawSky();
        DrawTransparent();
    }
    DrawUi(world, _width, _height);
    if (edgePulse > 0.0f) DrawEdgePulse(edgePulse, _width, _height);
    // UI quads may still be waiting in the batch and must reach the target before it is finished.
    _quads.Flush();
    _targets.Finish();
    _texts.EndFrame();
}

void SceneRenderer::SetEnvironment(const engine::Camera& camera)
{
    _viewProj = _list.projection * _list.view;
    _cameraPos = glm::vec3(glm::inverse(_list.view)[3]);
    _cameraNear = camera.nearClipPlane;
    _cameraFar = camera.farClipPlane;
    // The sky grows out of the camera's background colour: deeper overhead, hazier at the horizon,
    // where the fog meets it.
    const glm::vec3 bg = Rgb(_list.backgroundColor);
    _zenith = bg * 0.78f;
    _horizon = glm::mix(bg, glm::vec3(1.0f), 0.35f);
    _below = _horizon * 0.9f;
    _pixelsPerUnitAtOne = _list.projection[1][1] * 0.5f * static_cast<float>(_height);
    _sunDirection = _list.sunDirection();
    _sunColor = glm::vec3(1.0f);
    if (_list.sunLight >= 0)
    {
        const engine::RenderLight& l = _list.lights[static_cast<std::size_t>(_list.sunLight)];
        _sunColor = Rgb(l.color) * std::max(0.0f, l.intensity);
    }
}

void SceneRenderer::GatherShapes()
{
    _instances.clear();
    _opaque.clear();
    _casters.clear();
    _transparent.clear();
    struct Item
    {
        const engine::RenderShape* shape;
        bool mirrored;
        int mesh;
    };
    std::vector<Item> opaque, transparent, shadowOnly;
    for (const engine::RenderShape& s : _list.shapes)
    {
        if (!Finite(s.world)) continue;
        int mesh = MeshOf(s);
        if (mesh < 0) continue;
        // A shadow from out of view keeps its outline with the coarsest cut of a mesh.
        if (s.shadowOnly && s.shape != engine::ShapeType::Extrusion)
            mesh = 2 * kShapeCount + static_cast<int>(s.shape);
        // Past the end of the fog a shape shows nothing but fog colour.
        if (s.depth - BoundsRadius(s) > kFogEnd) continue;
        const Item item{&s, glm::determinant(glm::mat3(s.world)) < 0.0f, mesh};
        if (s.shadowOnly)
        {
            if (s.color.a >= 0.999f && s.castShadows) shadowOnly.push_back(item);
            continue;
        }
        (s.color.a >= 0.999f ? opaque : transparent).push_back(item);
    }
    // Opaque shapes by mesh, each mesh's instances near to far; the list came far to near.
    auto byMesh = [](const Item& a, const Item& b)
    {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.shape->depth < b.shape->depth;
    };
    std::stable_sort(opaque.begin(), opaque.end(), byMesh);
    std::stable_sort(shadowOnly.begin(), shadowOnly.end(), byMesh);
    auto add = [&](const std::vector<Item>& items, std::vector<Run>& runs)
    {
        for (const Item& item : items)
        {
            const engine::RenderShape& s = *item.shape;
            const float rate = s.material ? s.material->GetFloat("_Rate", 0.0f) : 0.0f;
            // A material with a cut-off height dissolves above it.
            const float cutoff = s.material ? s.material->GetFloat("_CutoffHeight", kNoCutoff) : kNoCutoff;
            const bool dissolve = std::isfinite(cutoff) && cutoff != kNoCutoff;
            const float noise = dissolve ? s.material->GetFloat("_NoiseStrength", 0.0f) : 0.0f;
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(s.world)));
            _instances.push_back(
                {s.world,
                 {s.color.r, s.color.g, s.color.b, s.color.a},
                 {std::isfinite(rate) ? std::max(rate, 0.0f) : 0.0f, dissolve ? 1.0f : 0.0f,
                  dissolve ? cutoff : 0.0f, std::isfinite(noise) ? noise : 0.0f},
                 {glm::vec4(normal[0], 0.0f), glm::vec4(normal[1], 0.0f), glm::vec4(normal[2], 0.0f)}});
            if (!runs.empty() && runs.back().mesh == item.mesh && runs.back().mirrored == item.mirrored)
                ++runs.back().count;
            else
                runs.push_back({item.mesh, item.mirrored, _instances.size() - 1, 1});
            _stats.triangles +=
                static_cast<std::size_t>(_meshes[static_cast<std::size_t>(item.mesh)].count) / 3;
        }
    };
    add(opaque, _opaque);
    // Shapes out of view only cast: their instances follow the drawn ones and join no drawn run.
    std::vector<Run> unseen;
    add(shadowOnly, unseen);
    opaque.insert(opaque.end(), shadowOnly.begin(), shadowOnly.end());
    // Casters: the opaque shapes that cast, in the same runs (a run breaks where a shape does not cast).
    for (std::size_t i = 0; i < opaque.size(); ++i)
    {
        // Only shapes near enough to fall in the shadow map's reach, or large enough to cast into it.
        const engine::RenderShape& s = *opaque[i].shape;
        if (!s.castShadows || s.depth - BoundsRadius(s) > kShadowDistance + kShadowCasterMargin) continue;
        const Item& item = opaque[i];
        if (!_casters.empty() && _casters.back().first + _casters.back().count == i &&
            _casters.back().mesh == item.mesh && _casters.back().mirrored == item.mirrored)
            ++_casters.back().count;
        else
            _casters.push_back({item.mesh, item.mirrored, i, 1});
    }
    add(transparent, _transparent);
    _transparentDepths.clear();
    for (const Item& item : transparent)
        _transparentDepths.push_back(item.shape->depth);
    _stats.shapes = _instances.size();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                 _instances.data(), GL_STREAM_DRAW);
}

// Expects the caller to have bound _meshVao and a program. It leaves the front-face setting of its
// run behind, so the colour passes reset it afterwards.
void SceneRenderer::DrawRun(const Run& run)
{
    InstanceAttributes(_instanceVbo, run.first);
    // The world is left-handed (z forward), so a face counter-clockwise from outside shows clockwise on
    // screen; a mirroring scale turns it back.
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    const MeshRange& mesh = _meshes[static_cast<std::size_t>(run.mesh)];
    glDrawArraysInstanced(GL_TRIANGLES, mesh.first, mesh.count, static_cast<GLsizei>(run.count));
}

void SceneRenderer::DrawShadows()
{
    _shadow->Begin(_viewProj, _sunDirection, kShadowDistance, _cameraNear, _cameraFar);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // thin and open shapes cast from both sides
    // The offset pushes the stored depths away from the light, so that lit surfaces do not shade
    // themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(_shadowProgram.id());
    glUniformMatrix4fv(_shadowLightViewProj, 1, GL_FALSE, glm::value_ptr(_shadow->lightViewProj()));
    glBindVertexArray(_meshVao);
    for (const Run& run : _casters)
        DrawRun(run);
    // Left enabled, the offset would also shift the depths of the opaque pass.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawSky()
{
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1.0, and LESS would reject a sky fragment at that same depth; LEQUAL lets
    // it through where no shape has drawn.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(_skyProgram.id());
    glUniformMatrix4fv(_skyInverseViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(_viewProj)));
    glUniform3fv(_skyZenith, 1, glm::value_ptr(_zenith));
    glUniform3fv(_skyHorizon, 1, glm::value_ptr(_horizon));
    glUniform3fv(_skyBelow, 1, glm::value_ptr(_below));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, shaders::kSkyVertices);
    // The depth mask also governs glClear and the later passes, so writing is switched on again.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::DrawOpaque()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glm::vec4 positions[shaders::kMaxLights], colors[shaders::kMaxLights], directions[shaders::kMaxLights];
    int count = 0;
    for (const engine::RenderLight& l : _list.lights)
    {
        // The sun is handled separately. Point and spot lights are taken in list order, and those
        // past kMaxLights are left out.
        if (l.type == engine::LightType::Directional || count == shaders::kMaxLights) continue;
        const bool spot = l.type == engine::LightType::Spot;
        // Spare fourth components carry the rest of the light: range here, a spot flag in the
        // colour, and in the direction the cosine of half the cone angle, so 60 degrees is stored
        // as cos 30 = 0.866.
        positions[count] = glm::vec4(l.position, std::max(l.range, 0.0f));
        colors[count] = glm::vec4(Rgb(l.color) * std::max(0.0f, l.intensity), spot ? 1.0f : 0.0f);
        directions[count] = glm::vec4(l.direction, std::cos(glm::radians(l.spotAngle * 0.5f)));
        ++count;
    }
    _frameLit = Lit(count);
    if (!_frameLit) _frameLit = Lit(0); // a variant that does not build leaves the point lights out
    if (!_frameLit) return;
    const LitProgram& p = *_frameLit;
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(_shadow->lightViewProj()));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(_cameraPos));
    glUniform3fv(p.sunDirection, 1, glm::value_ptr(_sunDirection));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(_sunColor));
    // Light from above takes 30 percent of its tint from the horizon: a horizon channel of 0.675
    // gives 0.7 * 0.42 + 0.3 * 0.3375, about 0.395.
    const glm::vec3 sky = glm::mix(glm::vec3(0.42f), _horizon * 0.5f, 0.3f), ground(0.3f);
    glUniform3fv(p.skyAmbient, 1, glm::value_ptr(sky));
    glUniform3fv(p.groundAmbient, 1, glm::value_ptr(ground));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(_horizon));
    // With a far plane at 100 the fog runs from 45 to 100, so shapes fade out before the plane
    // cuts them.
    glUniform2f(p.fogRange, kFogStart, std::min(kFogEnd, _cameraFar));
    // After falling back to the variant without point lights the count may still be positive, so
    // the location is checked as well.
    if (count > 0 && p.lightPosition >= 0)
    {
        glUniform4fv(p.lightPosition, count, glm::value_ptr(positions[0]));
        glUniform4fv(p.lightColor, count, glm::value_ptr(colors[0]));
        glUniform4fv(p.lightDirection, count, glm::value_ptr(directions[0]));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadow->texture());
    // Unit 0 is made active again so that later texture binds do not replace the shadow map on
    // unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_meshVao);
    for (const Run& run : _opaque)
        DrawRun(run);
    // The last run may have been a mirrored one, which leaves counter-clockwise faces in front.
    glFrontFace(GL_CW);
}

void SceneRenderer::DrawTransparent()
{
    // Shapes with alpha, particles and texts share one far-to-near order; runs of one kind draw together.
    enum class Kind
    {
        Shape,
        Particle,
        Text
    };
    struct Item
    {
        float depth;
        Kind kind;
        std::size_t index;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < _transparentDepths.size(); ++i)
        items.push_back({_transparentDepths[i], Kind::Shape, i});
    _particles.clear();
    for (std::size_t i = 0; i < _list.particles.size(); ++i)
    {
        const engine::RenderParticle& p = _list.particles[i];
        // Written as a negated comparison so that a NaN size is rejected together with zero and
        // negative ones.
        if (!(p.size > 0.0f) || !std::isfinite(p.size)) continue;
        // The index refers to _particles and not to the list: if the list's first particle is
        // skipped, its second gets index 0.
        items.push_back({p.depth, Kind::Particle, _particles.size()});
        _particles.push_back({glm::vec4(p.position, p.size), {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
    for (std::size_t i = 0; i < _list.texts.size(); ++i)
        items.push_back({_list.texts[i].depth, Kind::Text, i});
    if (items.empty()) return;
    // The sort is stable, so at equal depth shapes come before particles and particles before
    // texts, the order in which they were added.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    _stats.particles = _particles.size();
    if (!_particles.empty())
    {
        glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particles.size() * sizeof(ParticleInstance)),
                     _particles.data(), GL_STREAM_DRAW);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays on, so opaque shapes still hide these items, but they do not write depth
    // and so cannot cut holes into one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Transparent shapes are instances after the opaque ones, in far-to-near order.
    const std::size_t firstTransparent = _instances.size() - _transparentDepths.size();
    for (std::size_t i = 0; i < items.size();)
    {
        // A batch grows while the kind stays the same and the indices follow one another, because
        // a draw covers a contiguous part of its buffer. Shapes 0 and 1, particle 0, shape 2 make
        // three batches; texts are drawn singly.
        std::size_t j = i + 1;
        while (j < items.size() && items[j].kind == items[i].kind &&
               items[j].index == items[j - 1].index + 1 && items[i].kind != Kind::Text)
            ++j;
        const std::size_t count = j - i;
        if (items[i].kind == Kind::Particle)
            DrawParticles(items[i].index, count);
        else if (items[i].kind == Kind::Text)
            DrawText3D(_list.texts[items[i].index]);
        else
        {
            if (!_frameLit) break;
            // Particles and texts between shape batches change the program and vertex array, so
            // both are bound again; the uniforms set in DrawOpaque are kept by the program.
            glUseProgram(_frameLit->program.id());
            glBindVertexArray(_meshVao);
            // The half-open range lo to hi holds this batch's instances, counted from the start of
            // the shared instance buffer.
            const std::size_t lo = firstTransparent + items[i].index, hi = lo + count;
            for (const Run& run : _transparent)
            {
                // A batch may cover parts of several runs, so each run is cut to the overlap:
                // batch 10 to 14 and a run of five at 12 leave two instances, starting at 12.
                const std::size_t a = std::max(lo, run.first), b = std::min(hi, run.first + run.count);
                if (a < b) DrawRun({run.mesh, run.mirrored, a, b - a});
            }
            glFrontFace(GL_CW);
        }
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawParticles(std::size_t first, std::size_t count)
{
    // Quads still waiting in the batch come earlier in the order, so they are drawn before the
    // particles.
    _quads.Flush();
    glUseProgram(_particleProgram.id());
    glUniformMatrix4fv(_particleView, 1, GL_FALSE, glm::value_ptr(_list.view));
    glUniformMatrix4fv(_particleProj, 1, GL_FALSE, glm::value_ptr(_list.projection));
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    // The pointers are moved to the first particle of the batch, as InstanceAttributes does for
    // shapes: with 32 bytes per particle, first = 3 puts the two attributes at 96 and 112.
    for (GLuint i = 1; i < 3; ++i)
        glVertexAttribPointer(
            i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
            reinterpret_cast<void*>(first * sizeof(ParticleInstance) + sizeof(glm::vec4) * (i - 1)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
}

// Lays the text out in pixels at about the size it will show, then scales the layout back to world
// units, so the raster size affects sharpness but not how large the text appears.
void SceneRenderer::DrawText3D(const engine::RenderText& t)
{
    if (t.text.empty()) return;
    // A billboard: the text's lines stand upright in camera space at the text's position.
    const glm::vec3 c = glm::vec3(_list.view * glm::vec4(t.position, 1.0f));
    const float lineHeight = t.characterSize * glm::length(glm::vec3(t.world[1]));
    const glm::vec4 mid = _list.projection * glm::vec4(c, 1.0f);
    // A centre at or behind the camera has no usable w for the division below. The negated
    // comparisons also catch NaN.
    if (!(lineHeight > 0.0f) || !std::isfinite(lineHeight) || !(mid.w > 1e-4f)) return;
    // Rasterised at the size it shows on the target, up to the text's own size, so it stays sharp near
    // and far alike; a line of the layout is one line height.
    // (DejaVu's line is about 1.17 of its pixel size.)
    const float shown =
        lineHeight / mid.w * _list.projection[1][1] * 0.5f * static_cast<float>(_height) * 0.85f;
    // Without a usable font size the cap is 256. A text shown at 300 pixels with font size 48 is
    // rasterised at 48, and one shown at 3 pixels at the lower bound of 8.
    const float limit = t.fontSize > 0.0f && std::isfinite(t.fontSize) ? t.fontSize : 256.0f;
    const float px = std::clamp(std::min(shown, limit), 8.0f, 256.0f);
    // The anchor counts through a 3 x 3 grid row by row: a % 3 is left, centre or right and a / 3
    // is top, middle or bottom, so 4 centres the text both ways.
    const int a = static_cast<int>(t.anchor);
    if (!_texts.Layout(t.text, px, false, 0.0f, a % 3, _layout)) return;
    const auto lines = static_cast<float>(std::count(t.text.begin(), t.text.end(), '\n') + 1);
    // Two lines of height 0.5 laid out 120 pixels high give 1 / 120 of a unit per pixel.
    const float k = lineHeight * lines / _layout.height; // world units per layout pixel
    const float w = _layout.width * k, h = _layout.height * k;
    const float left = -w * 0.5f * static_cast<float>(a % 3), top = h * 0.5f * static_cast<float>(a / 3);
    const glm::mat4 toClip = _list.projection;
    const glm::vec4 color(t.color.r, t.color.g, t.color.b, t.color.a);
    // Layout y runs down and camera y runs up, hence the subtraction.
    auto at = [&](glm::vec2 p, glm::vec2 uv) {
        return QuadVertex{c + glm::vec3(left + p.x * k, top - p.y * k, 0.0f), uv, color};
    };
    // The corners are already in camera space, so the batch gets the projection alone; including
    // the view would apply it twice.
    _quads.Begin(toClip);
    glEnable(GL_DEPTH_TEST);
    for (const TextQuad& q : _layout.quads)
        _quads.Quad(_layout.texture, at(q.a, q.uvA), at({q.b.x, q.a.y}, {q.uvB.x, q.uvA.y}), at(q.b, q.uvB),
                    at({q.a.x, q.b.y}, {q.uvA.x, q.uvB.y}));
    // Drawn at once, because the next item in the far-to-near order may be a shape or particle
    // that bypasses the batch.
    _quads.Flush();
    // The corners of the whole layout are used for measuring the box and are not drawn.
    const QuadVertex v00 = at({0, 0}, {}), v10 = at({_layout.width, 0}, {}),
                     v11 = at({_layout.width, _layout.height}, {}), v01 = at({0, _layout.height}, {});
    ++_stats.texts3d;
    // Its box on the target, from the corners' projections.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const QuadVertex* v : {&v00, &v10, &v11, &v01})
    {
        const glm::vec4 clip = toClip * glm::vec4(v->position, 1.0f);
        // A corner behind the camera has no meaningful projection, so the text is counted but gets
        // no box.
        if (!(clip.w > 1e-6f)) return;
        // Maps clip space to pixels with y turned to run down: the centre of a 1280 x 720 target
        // comes out as (640, 360).
        const glm::vec2 p((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(_width),
                          (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(_height));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _stats.text3dBoxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}
} // namespace sdlfront
