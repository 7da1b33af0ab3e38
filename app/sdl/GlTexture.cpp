// Premultiplied alpha keeps filtered edges free of dark fringes, and blending is then ONE, 1 - alpha.
#include "sdl/GlTexture.h"
#include <cstdint>
#include <vector>

namespace sdlfront
{
// Keeps the GL objects out of the failure paths: a null surface or a failed conversion returns
// before a texture name is generated, so the caller sees texture 0 and a size of 0 x 0.
GlImage UploadSurface(SDL_Surface* surface)
{
    GlImage image;
    if (!surface) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return image;
    const int w = rgba->w, h = rgba->h;
    // Rows are packed tightly here, w * 4 bytes apart, because the surface's pitch may include
    // padding that glTexImage2D would read as texels.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
    {
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        uint8_t* out = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w * 4; x += 4)
        {
            const unsigned a = row[x + 3];
            // Adding 127 rounds the division to nearest: colour 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100.
            for (int k = 0; k < 3; ++k)
                out[x + k] = static_cast<uint8_t>((row[x + k] * a + 127) / 255);
            out[x + 3] = static_cast<uint8_t>(a);
        }
    }
    SDL_FreeSurface(rgba);
    glGenTextures(1, &image.texture);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // A single mip level is uploaded, and GL's default minifying filter expects a full mip chain,
    // so without this line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    image.width = w;
    image.height = h;
    return image;
}

GLuint WhiteTexture()
{
    GLuint texture = 0;
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // As in UploadSurface, a filter without mipmaps is needed for the one-level texture to be
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}
} // namespace sdlfront
