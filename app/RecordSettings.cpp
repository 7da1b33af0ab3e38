// Slider values arrive as floats; out-of-range and non-finite values are clamped or ignored.
#include "RecordSettings.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>

namespace app
{
namespace
{
// Turns slider values into settings on the shared player record: each setter filters its float
// through the clamp helper, then stores the volume together with an on/off flag derived from it.
bool Clamped(float in, float& out)
{
    // Must come first: std::clamp returns NaN unchanged. An infinity is refused as well, not
    // pinned to 0 or 1.
    if (!std::isfinite(in)) return false;
    out = std::clamp(in, 0.0f, 1.0f);
    return true;
}
} // namespace

void RecordSettings::SetMusicVolume(float volume)
{
    float v = 0.0f;
    if (!gameData || !Clamped(volume, v)) return;
    gameData->musicVolume = v;
    gameData->music = v > 0.0f;
}

void RecordSettings::SetSoundVolume(float volume)
{
    float v = 0.0f;
    if (!gameData || !Clamped(volume, v)) return;
    gameData->soundFXVolume = v;
    gameData->soundOn = v > 0.0f;
}

void RegisterFrontEndTypes(engine::TypeRegistry& r)
{
    r.Component<RecordSettings>("RecordSettings")
        .Field("gameData", &RecordSettings::gameData)
        .Op("SetMusicVolume", &RecordSettings::SetMusicVolume)
        .Op("SetSoundVolume", &RecordSettings::SetSoundVolume);
}
} // namespace app
