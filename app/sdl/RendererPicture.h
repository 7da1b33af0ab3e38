// A picture of what a renderer has drawn this frame, saved as PNG (the window's --screenshot).
#pragma once
#include <SDL.h>
#include <string>

namespace sdlfront
{
/// Reads the renderer's whole output before it is presented and writes it as PNG, making the file's
/// folder when needed. False with `error` set when it cannot.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);
} // namespace sdlfront
