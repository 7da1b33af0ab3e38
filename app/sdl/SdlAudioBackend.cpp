// The SDL device backend. SDL calls Fill from its own thread; the mixer's command queue is the only
// state shared with the main thread, and it has its own lock.
#include "sdl/SdlAudioBackend.h"
#include <cstring>

namespace sdlfront
{
namespace
{
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kDrainEvery = 1024;
} // namespace

SdlAudioBackend::SdlAudioBackend(bool openDevice)
{
    if (!openDevice)
    {
        _mixer = std::make_unique<engine::AudioMixer>(kRate, kChannels);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        _error = SDL_GetError();
        _mixer = std::make_unique<engine::AudioMixer>(kRate, kChannels);
        return;
    }
    _audioStarted = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    // The device may pick its own rate; the mixer resamples to whatever it is given.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    _mixer = std::make_unique<engine::AudioMixer>(_device ? have.freq : kRate, kChannels);
    if (!_device)
        _error = SDL_GetError();
    else
        SDL_PauseAudioDevice(_device, 0);
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (_device) SDL_CloseAudioDevice(_device);
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes)
{
    static_cast<SdlAudioBackend*>(self)->Fill(stream, bytes);
}

void SdlAudioBackend::Fill(Uint8* stream, int bytes)
{
    if (!stream || bytes <= 0) return;
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(_mixer->channels());
    const std::size_t frames = static_cast<std::size_t>(bytes) / frameBytes;
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (frames) _mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Commanded()
{
    // Without a device nothing mixes; applying the queue now and then keeps it small.
    if (!_device && ++_sinceDrain >= kDrainEvery)
    {
        _mixer->ApplyPending();
        _sinceDrain = 0;
    }
}

void SdlAudioBackend::StartVoice(const engine::VoiceStart& start)
{
    _mixer->Start(start.voice, start.clip, start.params);
    Commanded();
}

void SdlAudioBackend::UpdateVoice(uint64_t voice, const engine::VoiceParams& params)
{
    _mixer->Update(voice, params);
    Commanded();
}

void SdlAudioBackend::PauseVoice(uint64_t voice, bool paused)
{
    _mixer->Pause(voice, paused);
    Commanded();
}

void SdlAudioBackend::StopVoice(uint64_t voice)
{
    _mixer->Stop(voice);
    Commanded();
}

void SdlAudioBackend::SetListener(float volume, bool paused)
{
    _mixer->SetListener(volume, paused);
    Commanded();
}
} // namespace sdlfront
