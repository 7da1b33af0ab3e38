// The window end-to-end tests' shared pieces: the real executable under a virtual display, and where the
// shipped content lays out a control, to aim taps at it and to read it back from the window's picture.
#pragma once
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace testing_support
{
struct ShellResult
{
    int code = -1;
    std::string out;
};

/// Standard output and error together; code is -1 when the command did not exit normally.
inline ShellResult Shell(const std::string& cmd)
{
    ShellResult r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// The window under a virtual display, with the sound on SDL's silent driver. The X11 and D-Bus libraries
/// SDL opens leave blocks at exit that the leak checker cannot attribute (they are unloaded by then), so
/// a sanitizer build checks this process for memory errors but not for leaks; the headless runs and the
/// unit tests still check the shared code for leaks.
inline ShellResult ZefaWindow(const std::string& args)
{
    return Shell(
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 "
        "xvfb-run -a " +
        std::string(ZEFA_BINARY) + " " + args);
}

inline bool HaveXvfb()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

struct ControlBox
{
    engine::Rect rect;
    std::array<int, 3> colour; // the Image's colour, 0..255
};

/// Where the content lays out a control on the 1080 x 1920 reference screen (origin bottom-left), hidden
/// ones too (the HUD is off in the menu), and its colour.
inline std::optional<ControlBox> BoxOf(engine::GameObject* root, const std::string& path)
{
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    engine::GameObject* go = t ? t->gameObject() : nullptr;
    auto* rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!rect || !image) return std::nullopt;
    const engine::Color c = image->color;
    return ControlBox{rect->ScreenRect(),
                      {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                       static_cast<int>(c.b * 255.0f + 0.5f)}};
}

/// The pixel a little below the top edge of a control, clear of its label, on the 540 x 960 picture of
/// the reference screen.
inline std::array<int, 3> PixelAtTopOf(SDL_Surface* rgba, const engine::Rect& r)
{
    const int x = static_cast<int>((r.min.x + r.max.x) / 4);
    const int y = static_cast<int>((1920.0f - r.max.y) / 2) + 6;
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

/// Expects each named control drawn in its own colour in the window's 540 x 960 picture `shot`; `out` is
/// the run's output, shown when the picture is missing.
inline void ExpectControlsInTheirColours(const std::string& shot,
                                         std::initializer_list<std::pair<const char*, ControlBox>> controls,
                                         const std::string& out)
{
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError() << "\n" << out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_EQ(rgba->w, 540);
    for (const auto& [name, box] : controls)
    {
        const std::array<int, 3> seen = PixelAtTopOf(rgba, box.rect);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(seen[k], box.colour[k], 12) << name << " channel " << k;
    }
    SDL_FreeSurface(rgba);
}
} // namespace testing_support
