// Pictures of the renderer's frames saved as PNG: the window's --screenshot and headless captures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sdlfront
{
/// Writes `width` x `height` RGBA pixels (rows from the top) as PNG, making the file's folder when
/// needed. False with `error` set when it cannot.
bool SaveRgbaPng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path,
                 std::string& error);
} // namespace sdlfront
