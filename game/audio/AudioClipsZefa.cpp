// Clip choice and pitch shared by the effect players and the voice player.
#include "game/audio/AudioClipsZefa.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include <cmath>

namespace game
{
float EntryPitch(const AudioClipsZefa& entry, bool slowMotion)
{
    // `!(p >= 0.1)` also sends a NaN from content to the neutral pitch.
    const float pitch = !(entry.pitch >= 0.1f) ? 1.0f : entry.pitch;
    return slowMotion ? pitch * 0.5f : pitch;
}

std::shared_ptr<engine::AudioClip> PickClip(AudioClipsZefa& entry, engine::Random& random)
{
    const auto count = static_cast<int32_t>(entry.clip.size());
    if (count == 0) return nullptr;
    int32_t index = 0;
    if (count >= 2)
    {
        // Drawing among the others and stepping over the last one is the same uniform choice as
        // drawing again until it differs, without an unbounded loop.
        const int32_t last = entry.lastPlayed;
        if (last >= 0 && last < count)
        {
            index = random.Range(0, count - 1);
            if (index >= last) ++index;
        }
        else
            index = random.Range(0, count);
        entry.lastPlayed = index;
    }
    return entry.clip[static_cast<std::size_t>(index)];
}

void RenderTable(const std::vector<AudioClipsZefa>& table)
{
    std::vector<const engine::AudioClip*> clips;
    for (const AudioClipsZefa& entry : table)
        for (const auto& clip : entry.clip)
            clips.push_back(clip.get());
    engine::RenderClips(clips);
}

void AudioClipsZefa::Register(engine::TypeRegistry& r)
{
    r.Record<AudioClipsZefa>("AudioClipsZefa")
        .Field("name", &AudioClipsZefa::name)
        .Field("id", &AudioClipsZefa::id)
        .Field("volume", &AudioClipsZefa::volume)
        .Field("pitch", &AudioClipsZefa::pitch)
        .Field("loop", &AudioClipsZefa::loop)
        .Field("lastPlayed", &AudioClipsZefa::lastPlayed)
        .Field("clip", &AudioClipsZefa::clip);
}
void RenderClips(const std::vector<AudioClipsZefa>& table)
{
    for (const AudioClipsZefa& entry : table)
        for (const auto& clip : entry.clip)
            if (clip) clip->Samples();
}
} // namespace game
