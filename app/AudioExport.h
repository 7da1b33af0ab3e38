// `zefa render-audio`: the content's sounds as WAV files, so a person can listen to what ships.
#pragma once
#include <string>

namespace app
{
/// Synthesizes every AudioClip asset under assets/Audio of `contentDir` into `folder` (made if
/// missing) as "<name>.wav", printing one line per clip; returns the exit status.
int RenderAudio(const std::string& contentDir, const std::string& folder);
} // namespace app
