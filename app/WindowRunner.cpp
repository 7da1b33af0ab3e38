// The window loop. Every input of a frame, whether from SDL or from a replay, becomes a replay event that
// is applied through the engine's own replay path, so a recording plays back headless the same way.
// While the application is paused (focus lost, minimised) the world holds and the window keeps drawing.
#include "WindowRunner.h"
#include "FrameInput.h"
#include "LevelLog.h"
#include "Session.h"
#include "StateTrail.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include "sdl/RendererPicture.h"
#include "sdl/SceneRenderer.h"
#include "sdl/SdlAudioBackend.h"
#include "sdl/SdlHaptics.h"
#include "sdl/SdlInput.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace app
{
namespace
{
constexpr float kReferenceWidth = 1080.0f, kReferenceHeight = 1920.0f;
constexpr float kLongestFrame = 0.1f; // a stall (dragging the window) is not a leap of game time

struct SdlSession
{
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ~SdlSession()
    {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}
} // namespace

int RunWindow(const Options& options)
{
    Options o = options;
    engine::Replay replay;
    const bool playing = !o.replayFile.empty();
    const bool recording = !o.recordFile.empty();
    if (int rc = LoadReplayOption(o, replay)) return rc;
    // A replay, played or recorded, steps at its fixed frame time on the reference screen, as headless does.
    const bool fixedStep = playing || recording;

    SdlSession sdl;
    sdlfront::AskSdlForNoPointerCopies();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    {
        std::cerr << "zefa: cannot open a window: " << SDL_GetError() << " (try --headless)\n";
        return 2;
    }
    // The phone's API on the desktop too: an OpenGL ES 3.0 context. The renderer multisamples into its
    // own target, so the window's framebuffer needs neither samples nor depth.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.window = SDL_CreateWindow("Zefa", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdl.window) sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (!sdl.gl)
    {
        std::cerr << "zefa: cannot open a window with OpenGL ES 3: " << SDL_GetError()
                  << " (try --headless)\n";
        return 2;
    }
    // Frames are paced below to the target rate, as before; no wait for the vertical blank on top.
    SDL_GL_SetSwapInterval(0);
    sdlfront::SceneRenderer renderer;
    if (!renderer.ok())
    {
        std::cerr << "zefa: the GL renderer did not build: " << renderer.error() << "\n";
        return 2;
    }

    auto world = std::make_unique<engine::World>(engine::WorldConfig{o.contentDir, o.seed});
    std::string dataDir;
    if (int rc = PrepareWorld(*world, o, dataDir)) return rc;
    auto audio = std::make_shared<sdlfront::SdlAudioBackend>();
    if (!audio->hasDevice()) world->log.LogWarning("no sound device: " + audio->error());
    world->services.audio = audio;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 begin = SDL_GetPerformanceCounter();
    auto now = [=]
    { return static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(frequency); };
    auto haptics = std::make_shared<sdlfront::SdlHaptics>(now);
    haptics->OpenController();
    world->services.haptics = haptics;

    sdlfront::ScreenMapping mapping;
    auto updateScreen = [&]
    {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        SDL_GL_GetDrawableSize(sdl.window, &pw, &ph);
        mapping.windowWidth = static_cast<float>(std::max(1, ww));
        mapping.windowHeight = static_cast<float>(std::max(1, wh));
        mapping.screenWidth = fixedStep ? kReferenceWidth : static_cast<float>(std::max(1, pw));
        mapping.screenHeight = fixedStep ? kReferenceHeight : static_cast<float>(std::max(1, ph));
        world->input.screenWidth = mapping.screenWidth;
        world->input.screenHeight = mapping.screenHeight;
    };
    updateScreen();
    if (!LoadFirstScene(*world, replay.scene)) return 1;
    if (playing) WarnOnChangedContent(*world, replay);

    engine::Replay record;
    record.seed = o.seed;
    record.frameTime = o.frameTime;
    record.scene = replay.scene;
    record.level = replay.level;
    if (recording) AddContentHashes(*world, record.content);

    sdlfront::InputTranslator translator;
    FrameInput input;
    LevelLog levels;
    std::vector<engine::ReplayEvent> events;
    const int64_t replayEnd = engine::ReplayPlayer(replay).lastFrame();
    StateTrail states(playing ? &replay : nullptr);
    int64_t frame = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool quit = false;
    bool pictureTaken = false, pictureFailed = false;
    std::vector<uint8_t> picture;
    while (!quit)
    {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        ++frame;
        events.clear();
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen();
            if (e.type == SDL_CONTROLLERDEVICEADDED) haptics->OpenController();
            const std::size_t before = events.size();
            translator.Translate(e, mapping, events);
            // While a replay plays, the person at the window may only close it.
            if (playing)
                events.erase(std::remove_if(events.begin() + static_cast<std::ptrdiff_t>(before),
                                            events.end(),
                                            [](const engine::ReplayEvent& r)
                                            { return r.kind != engine::ReplayEventKind::Quit; }),
                             events.end());
        }
        input.TakeReplayEvents(replay, frame, events);
        for (engine::ReplayEvent& ev : events)
            ev.frame = frame;
        if (input.Apply(*world, events)) quit = true;
        if (recording) record.events.insert(record.events.end(), events.begin(), events.end());
        if ((playing && !o.framesGiven && frame >= replayEnd) || (o.framesGiven && frame >= o.frames))
            quit = true;

        const int rate =
            world->renderSettings.targetFrameRate > 0 ? world->renderSettings.targetFrameRate : 60;
        const Uint64 t = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(static_cast<double>(t - last) / static_cast<double>(frequency));
        last = t;
        // In the background the world holds but the window still draws. The first frame back steps one
        // frame of the target rate, not the time spent away.
        sdlfront::SyncCameraTargets(*world);
        if (input.steps())
        {
            const float live =
                input.resumed() ? 1.0f / static_cast<float>(rate) : std::clamp(real, 0.0f, kLongestFrame);
            world->Step(fixedStep ? o.frameTime : live);
            levels.Observe(*world);
            if (world->isQuitting()) quit = true; // the game quit itself (the exit panel's EXIT)
        }
        if (fixedStep) states.AfterFrame(*world, frame);

        int pw = 0, ph = 0;
        SDL_GL_GetDrawableSize(sdl.window, &pw, &ph);
        renderer.Draw(*world, pw, ph, haptics->PulseStrength());
        renderer.Present(0, pw, ph);
        // The picture of --at, or of the last frame when the run ends before it: what the window shows,
        // read from its back buffer before the swap.
        if (!o.screenshotFile.empty() && !pictureTaken && (frame >= o.screenshotAt || quit))
        {
            pictureTaken = true;
            std::string error;
            sdlfront::ReadFramebuffer(0, pw, ph, picture);
            if (!sdlfront::SaveRgbaPng(picture, pw, ph, o.screenshotFile, error))
            {
                std::cerr << "zefa: screenshot " << o.screenshotFile << " failed: " << error << "\n";
                pictureFailed = true;
            }
            else if (frame < o.screenshotAt)
                std::cerr << "zefa: the run ended at frame " << frame << ", before --at " << o.screenshotAt
                          << "; the last frame is shown\n";
        }
        SDL_GL_SwapWindow(sdl.window);

        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
        const double left = 1.0 / rate - spent;
        if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
    world->SendApplicationQuit();

    if (recording)
    {
        record.endFrame = frame;
        record.states = states.taken();
        if (!WriteText(o.recordFile, engine::WriteReplay(record)))
        {
            std::cerr << "zefa: cannot write the recording " << o.recordFile << "\n";
            return 2;
        }
        std::cout << "recorded " << record.events.size() << " events over " << frame << " frames into "
                  << o.recordFile << "\n";
    }
    if (!states.divergence().empty())
        std::cerr << "zefa: " << o.replayFile << ": " << states.divergence() << "\n";
    std::fputs(levels.Summary().c_str(), stdout);
    std::printf("frames %lld  simulated %.2f s\n", static_cast<long long>(frame), world->time.unscaledTime);
    if (pictureTaken && !pictureFailed) std::printf("screenshot %s\n", o.screenshotFile.c_str());
    world.reset(); // before the sound device and SDL go
    return pictureFailed ? 1 : 0;
}
} // namespace app
