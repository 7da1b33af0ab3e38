// The audio types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine
{
void RegisterAudioTypes(TypeRegistry& r)
{
    AudioClip::Register(r);
    AudioSource::Register(r);
    AudioListener::Register(r);
}
} // namespace engine
