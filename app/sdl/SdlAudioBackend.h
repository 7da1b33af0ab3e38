// Sound through an SDL audio device: the engine's voices go to the shared mixer, which the device's
// callback runs on SDL's audio thread.
#pragma once
#include "engine/audio/AudioBackend.h"
#include <SDL.h>
#include <cstddef>
#include <string>

namespace sdlfront
{
class SdlAudioBackend final : public engine::AudioBackend
{
  public:
    /// Opens the default output device (stereo float). Without one the voices are still kept (and
    /// drained now and then) so the game runs the same; `error` then says why. Without `openDevice`
    /// nothing is opened and the owner calls Fill itself (tests).
    explicit SdlAudioBackend(bool openDevice = true);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void StartVoice(const engine::VoiceStart& start) override;
    void UpdateVoice(uint64_t voice, const engine::VoiceParams& params) override;
    void PauseVoice(uint64_t voice, bool paused) override;
    void StopVoice(uint64_t voice) override;
    void SetListener(float volume, bool paused) override;

    bool hasDevice() const { return _device != 0; }
    const std::string& error() const { return _error; }
    engine::AudioMixer& mixer() { return *_mixer; }
    /// The device callback's work: fills `bytes` bytes of interleaved float frames.
    void Fill(Uint8* stream, int bytes);

  private:
    static void Callback(void* self, Uint8* stream, int bytes);
    void Commanded();
    std::unique_ptr<engine::AudioMixer> _mixer;
    SDL_AudioDeviceID _device = 0;
    std::string _error;
    std::size_t _sinceDrain = 0;
    bool _audioStarted = false;
};
} // namespace sdlfront
