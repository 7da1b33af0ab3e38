// Frame clock of one world: scaled and unscaled time, the global time scale and the fixed step.
#pragma once
#include <cstdint>

namespace engine
{
struct Time
{
    /// Scaled seconds of the current frame (unscaledDeltaTime * timeScale).
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    /// Global time scale; 0 stops scaled time, fixed steps and scaled waits.
    float timeScale = 1.0f;
    /// Scaled seconds since the world started, in double so long runs keep their precision.
    double time = 0.0;
    double unscaledTime = 0.0;
    /// Seconds per fixed (physics) step, and the scaled time the fixed steps have reached.
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    /// Largest scaled time one frame may hand to the fixed steps (avoids a spiral after a hitch).
    float maximumDeltaTime = 1.0f / 3.0f;
    /// True while fixed updates run; deltaTime then reads fixedDeltaTime, as the game expects.
    bool inFixedStep = false;
    /// Frames started since the world began; the first frame is 1.
    int64_t frameCount = 0;
};
} // namespace engine
