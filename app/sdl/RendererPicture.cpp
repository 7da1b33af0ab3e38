/*
 * Wraps raw RGBA bytes in an SDL surface and has SDL_image write them as a PNG, turning failures
 * into a false result with a message.
 */
#include "sdl/RendererPicture.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>

namespace sdlfront
{
bool SaveRgbaPng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path,
                 std::string& error)
{
    // The size check keeps SDL from reading past the end of the vector; 2 x 2 pixels need 16
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        error = "no picture to take";
        return false;
    }
    // SDL only reads the pixels; the surface does not own them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
    {
        error = SDL_GetError();
        return false;
    }
    std::error_code ec;
    const std::filesystem::path p(path);
    // A bare file name has no folder to make. A failure here is not reported by itself: saving
    // then fails and supplies the message.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}
} // namespace sdlfront
