// GLSL ES 3.00 sources of the scene renderer's programs.
#pragma once

namespace sdlfront::shaders
{
/// Lit shapes: instanced unit meshes, per-pixel light from a hemisphere ambient, the sun with its shadow
/// map and up to four point or spot lights, then fog towards the horizon.
extern const char* const kShapeVertex;
/// Without its first line: the program for n point lights starts it with "#version 300 es" and
/// "#define POINT_LIGHTS n".
extern const char* const kShapeFragment;
/// Depth only, from the sun: the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky gradient behind everything: a grid over the screen, kSkyVertices vertices made from their index.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
constexpr int kSkyVertices = 8 * 32 * 6;
/// Camera-facing particle quads, instanced.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Textured, tinted quads with premultiplied alpha: the UI and the 3D text billboards.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

/// Most point and spot lights one shape is lit by.
constexpr int kMaxLights = 4;
} // namespace sdlfront::shaders
