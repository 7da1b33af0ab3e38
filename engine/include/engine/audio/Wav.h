// Our small WAV reader: RIFF PCM, 8 or 16 bits, mono or stereo, with strict bounds checks.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine
{
struct WavData
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    /// Channels averaged to mono, in -1..1.
    std::vector<float> mono;
};

/// Largest WAV file we read (bytes); bigger files are refused before reading.
inline constexpr std::uintmax_t kMaxWavBytes = 64u << 20;

/// Decodes a whole WAV file image. On failure `out` is left empty and `error` says what is wrong.
bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error);
/// Reads and decodes a regular file of at most kMaxWavBytes.
bool ReadWavFile(const std::filesystem::path& path, WavData& out, std::string& error);
/// Builds a 16-bit PCM WAV image of mono samples (tools and tests).
std::vector<uint8_t> EncodeWav16(const std::vector<float>& mono, int sampleRate);
} // namespace engine
