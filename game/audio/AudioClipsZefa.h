// One entry of a numbered sound table, and the clip choice that never repeats a variant twice in a row.
#pragma once
#include "engine/audio/AudioClip.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Random;
class TypeRegistry;
} // namespace engine

namespace game
{
struct AudioClipsZefa
{
    /// Editor label; not read.
    std::string name;
    /// The effect or voice-line number this entry answers to.
    int32_t id = 0;
    /// Multiplied into the source volume.
    float volume = 1.0f;
    /// Playback pitch; below 0.1 (or not a number) plays at 1.
    float pitch = 1.0f;
    bool loop = false;
    /// Index in `clip` of the variant played last.
    int32_t lastPlayed = 0;
    /// The variants.
    std::vector<std::shared_ptr<engine::AudioClip>> clip;

    static void Register(engine::TypeRegistry& r);
};

/// Synthesizes every clip of a table now (several at once), so no effect renders in the frame that
/// first plays it. Players call it on creation, while their scene loads.
void RenderTable(const std::vector<AudioClipsZefa>& table);

/// The entry's pitch as played: 1 for values below 0.1, halved while slow motion runs.
float EntryPitch(const AudioClipsZefa& entry, bool slowMotion);

/// Picks the variant to play and remembers it in `lastPlayed`; with two or more variants the one played
/// last is never picked again. Null when the entry has no clip to play.
std::shared_ptr<engine::AudioClip> PickClip(AudioClipsZefa& entry, engine::Random& random);

/// Renders every clip of a table, so the first play of an effect does not synthesise it in its frame.
void RenderClips(const std::vector<AudioClipsZefa>& table);
} // namespace game
