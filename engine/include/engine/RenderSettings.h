// Application-wide rendering switches the game sets at start-up.
#pragma once

namespace engine
{
struct RenderSettings
{
    /// Frames per second the front end aims for; -1 lets the platform decide.
    int targetFrameRate = -1;
    /// 0 turns vertical sync off; 1 waits for every vertical blank.
    int vSyncCount = 1;
    /// 0 is full texture resolution; each step halves it.
    int masterTextureLimit = 0;
};
} // namespace engine
