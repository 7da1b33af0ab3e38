// The listener: the current world's global volume and pause for every sound.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;

/// Class-wide listener settings of the current world (World::Current()).
class AudioListener : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Global volume 0..1 applied to every sound.
    static float volume();
    static void SetVolume(float value);
    /// Pauses every source; playback time holds while paused.
    static bool pause();
    static void SetPause(bool value);
};
} // namespace engine
