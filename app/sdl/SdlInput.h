// Turns SDL events into the engine's input events: the left mouse button is finger 0 and the primary
// button (as a phone reports a tap), real touches keep their own fingers, keys go by the engine's key
// names, focus and closing become the application pause and quit. SDL's own touch/mouse copies are
// dropped. The same events are applied live and written to a recording.
#pragma once
#include "engine/Input.h"
#include "engine/Replay.h"
#include <SDL.h>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace sdlfront
{
/// Window points (origin top-left, y down) to the world's screen pixels (origin bottom-left).
struct ScreenMapping
{
    float windowWidth = 540.0f, windowHeight = 960.0f;
    float screenWidth = 1080.0f, screenHeight = 1920.0f;
    glm::vec2 FromWindow(float x, float y) const;
    /// A touch position given as 0..1 of the window.
    glm::vec2 FromNormalized(float x, float y) const;
};

/// Asks SDL (before SDL_Init) for no mouse copy of a touch and no touch copy of a mouse press: one
/// physical press must reach the game once. The translator drops such copies anyway, since hints set
/// in the environment win over these.
void AskSdlForNoPointerCopies();

/// The engine key for an SDL key, or KeyCode::None.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

class InputTranslator
{
  public:
    /// Appends the engine events `e` stands for (none for events the game does not see).
    void Translate(const SDL_Event& e, const ScreenMapping& m, std::vector<engine::ReplayEvent>& out);
    /// True while the application is paused by a focus loss or minimising.
    bool paused() const { return _paused; }

  private:
    int FingerOf(SDL_FingerID id, bool begin);
    void ReleaseHeld(std::vector<engine::ReplayEvent>& out);
    std::vector<std::pair<SDL_FingerID, int>> _fingers; // live touches and the ids the game sees
    std::vector<engine::KeyCode> _heldKeys;
    bool _mouseHeld = false;
    bool _mouseTouch = false; // the held mouse is reported as finger 0
    glm::vec2 _mouse{0.0f};
    bool _paused = false;
};
} // namespace sdlfront
