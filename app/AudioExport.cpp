// Renders each sound asset and writes it with our WAV encoder.
#include "AudioExport.h"
#include "engine/Content.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app
{
// Goes through the content's file list, loads each JSON asset that lies directly in assets/Audio,
// takes the clip's samples, encodes them and writes a WAV under the asset's stem. A clip that does
// not load or yields no samples is named on stderr and counted, and the loop goes on, so one run
// reports all such clips and still exports the others.
int RenderAudio(const std::string& contentDir, const std::string& folder)
{
    namespace fs = std::filesystem;
    engine::World world({contentDir, 1});
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
    {
        std::cerr << "zefa: cannot make " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    const fs::path audio = fs::path(contentDir) / "assets" / "Audio";
    int faults = 0;
    for (const fs::path& file : world.content().AllFiles())
    {
        // Path comparison goes by the text of the path, so files in subfolders of assets/Audio are
        // skipped, and the listed paths must begin with contentDir as it was given.
        if (file.extension() != ".json" || file.parent_path() != audio) continue;
        const std::string name = "Audio/" + file.stem().string();
        engine::ContentError error;
        auto clip = world.content().LoadAsset<engine::AudioClip>(name, &error);
        if (!clip)
        {
            std::cerr << error.ToString() << "\n";
            ++faults;
            continue;
        }
        // The clock covers only the Samples() call, which keeps loading and encoding out of the
        // printed time.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<float>& samples = clip->Samples();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (samples.empty())
        {
            std::cerr << "zefa: " << clip->error() << "\n";
            ++faults;
            continue;
        }
        const fs::path out = fs::path(folder) / (file.stem().string() + ".wav");
        const std::vector<uint8_t> wav = engine::EncodeWav16(samples, clip->rate());
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::printf("render-audio: %s  %.2f s  synthesized in %.1f ms\n", out.string().c_str(),
                    clip->length(), ms);
    }
    return faults == 0 ? 0 : 1;
}
} // namespace app
