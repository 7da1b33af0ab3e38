// Registration of the audio components and the AudioClip asset.
#include "engine/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine
{
void RegisterAudioTypes(TypeRegistry& r)
{
    r.Enum<Waveform>("Waveform", {{"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4}});
    r.Record<AudioLayer>("AudioLayer")
        .Field("waveform", &AudioLayer::waveform)
        .Field("frequency", &AudioLayer::frequency)
        .Field("frequencyEnd", &AudioLayer::frequencyEnd)
        .Field("volume", &AudioLayer::volume);
    r.Record<AudioEnvelope>("AudioEnvelope")
        .Field("attack", &AudioEnvelope::attack)
        .Field("decay", &AudioEnvelope::decay)
        .Field("sustain", &AudioEnvelope::sustain)
        .Field("release", &AudioEnvelope::release);
    // The loader names the clip after its asset path and binds its file, so content checks catch
    // bad descriptors and paths leaving content/audio/ before anything plays.
    r.Record<AudioClip>("AudioClip")
        .Field("file", &AudioClip::file)
        .Field("layers", &AudioClip::layers)
        .Field("envelope", &AudioClip::envelope)
        .Field("duration", &AudioClip::duration)
        .Field("sampleRate", &AudioClip::sampleRate)
        .info()
        .assetLoaded = [](void* asset, std::string_view path, const std::filesystem::path& root)
    {
        auto* clip = static_cast<AudioClip*>(asset);
        clip->name = std::string(path);
        return clip->ResolveFile(root);
    };
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
    r.Component<AudioListener>("AudioListener");
}
} // namespace engine
