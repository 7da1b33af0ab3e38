// AudioListener: reads and sets the current world's listener settings on its audio system.
#include "engine/audio/AudioListener.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace engine
{
// Forwards listener volume and pause to the AudioSystem of the current world and stores nothing
// itself. With no current world the getters answer full volume and not paused, while the setters
// do nothing, so a value set then is lost.
float AudioListener::volume()
{
    World* w = World::Current();
    return w ? w->GetSystem<AudioSystem>().listenerVolume() : 1.0f;
}
void AudioListener::SetVolume(float value)
{
    if (World* w = World::Current()) w->GetSystem<AudioSystem>().SetListenerVolume(value);
}
bool AudioListener::pause()
{
    World* w = World::Current();
    return w && w->GetSystem<AudioSystem>().listenerPaused();
}
void AudioListener::SetPause(bool value)
{
    if (World* w = World::Current()) w->GetSystem<AudioSystem>().SetListenerPaused(value);
}

void AudioListener::Register(TypeRegistry& r)
{
    r.Component<AudioListener>("AudioListener");
}
} // namespace engine
