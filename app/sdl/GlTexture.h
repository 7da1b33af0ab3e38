// Textures made from SDL surfaces (rendered text, sprites), stored with premultiplied alpha.
#pragma once
#include "sdl/GlApi.h"
#include <SDL.h>

namespace sdlfront
{
struct GlImage
{
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

/// Uploads any SDL surface as an RGBA8 texture with premultiplied alpha, linear filtering and clamped
/// edges; an empty image when the surface cannot be converted. The caller owns the texture.
GlImage UploadSurface(SDL_Surface* surface);
/// A 1 x 1 opaque white texture: solid quads share the textured path.
GLuint WhiteTexture();
} // namespace sdlfront
