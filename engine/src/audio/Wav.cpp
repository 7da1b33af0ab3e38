// WAV decoding: walks the RIFF chunks with every length checked against the bytes that remain.
#include "engine/audio/Wav.h"
#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine
{
namespace
{
// Turns WAV bytes into mono float samples and back. ReadWavFile checks and loads a file, then
// hands its bytes to ParseWav, which walks the chunks, takes the sample layout from the fmt chunk
// and averages the channels of the data chunk into one. EncodeWav16 goes the other way and writes
// 16-bit mono. The small readers and writers handle little-endian numbers byte by byte, so the
// machine's own byte order does not matter; the readers do no bounds check, so the caller must
// know that the bytes are there.
uint32_t ReadU32(std::span<const uint8_t> b, std::size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> b, std::size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}
bool IsTag(std::span<const uint8_t> b, std::size_t at, const char* tag)
{
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, uint8_t u) { return static_cast<uint8_t>(c) == u; });
}
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}
} // namespace

bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error)
{
    // Cleared first, and again in fail, so a refused file never leaves half-filled data with the
    // caller.
    out = {};
    auto fail = [&](std::string message)
    {
        out = {};
        error = "WAV: " + std::move(message);
        return false;
    };
    if (bytes.size() < 12) return fail("too short for a RIFF header");
    if (!IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) return fail("not a RIFF/WAVE file");
    // The RIFF size leaves out its own 8-byte tag and size, so 8 is added, in 64 bits because a
    // declared 0xFFFFFFFF would wrap round to 7 in 32. Bytes after riffEnd are ignored.
    const uint64_t riffEnd = uint64_t(ReadU32(bytes, 4)) + 8;
    if (riffEnd > bytes.size())
        return fail("truncated: the header declares " + std::to_string(riffEnd) + " bytes, the file has " +
                    std::to_string(bytes.size()));
    const std::span<const uint8_t> riff = bytes.first(static_cast<std::size_t>(riffEnd));

    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    std::size_t at = 12;
    while (at + 8 <= riff.size())
    {
        const uint64_t size = ReadU32(riff, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within riff, so this subtraction cannot wrap.
        if (size > riff.size() - body)
            return fail("chunk at byte " + std::to_string(at) + " declares " + std::to_string(size) +
                        " bytes, only " + std::to_string(riff.size() - body) + " remain");
        if (IsTag(riff, at, "fmt "))
        {
            if (size < 16) return fail("fmt chunk too short");
            format = ReadU16(riff, body);
            channels = ReadU16(riff, body + 2);
            rate = ReadU32(riff, body + 4);
            blockAlign = ReadU16(riff, body + 12);
            bits = ReadU16(riff, body + 14);
            haveFormat = true;
        }
        else if (IsTag(riff, at, "data"))
        {
            // The samples cannot be read before their layout is known, so fmt has to come first.
            if (!haveFormat) return fail("data chunk before the fmt chunk");
            if (format != 1) return fail("format " + std::to_string(format) + " is not plain PCM");
            if (channels != 1 && channels != 2)
                return fail(std::to_string(channels) + " channels (1 or 2 expected)");
            if (bits != 8 && bits != 16)
                return fail(std::to_string(bits) + " bits per sample (8 or 16 expected)");
            if (rate < 1000 || rate > 192000)
                return fail("sample rate " + std::to_string(rate) + " out of range");
            // 16-bit stereo needs 2 * 16 / 8 = 4 bytes a frame. A match here also rules out zero,
            // which the modulo and division below depend on.
            if (blockAlign != channels * bits / 8) return fail("block size does not match the format");
            if (size % blockAlign != 0) return fail("data ends inside a sample frame");
            const std::size_t frames = static_cast<std::size_t>(size / blockAlign);
            out.sampleRate = static_cast<int>(rate);
            out.channels = channels;
            out.bitsPerSample = bits;
            out.mono.resize(frames);
            for (std::size_t f = 0; f < frames; ++f)
            {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c)
                {
                    const std::size_t p = body + f * blockAlign + static_cast<std::size_t>(c) * (bits / 8);
                    // 8-bit samples are unsigned with silence at 128, so 0 gives -1.0 and 128
                    // gives 0.0; 16-bit samples are signed, so -32768 gives -1.0.
                    sum += bits == 8 ? (float(riff[p]) - 128.0f) / 128.0f
                                     : float(static_cast<int16_t>(ReadU16(riff, p))) / 32768.0f;
                }
                out.mono[f] = sum / float(channels);
            }
            return true;
        }
        at = body + static_cast<std::size_t>(size) + (size & 1); // chunks are padded to even sizes
    }
    return fail(haveFormat ? "no data chunk" : "no fmt chunk");
}

bool ReadWavFile(const std::filesystem::path& path, WavData& out, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        error = "WAV: " + path.string() + " is not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On an error file_size returns the largest value, so ec is what picks the right message. The
    // limit is applied before the buffer is allocated.
    if (ec || size > kMaxWavBytes)
    {
        error = "WAV: " + path.string() + (ec ? " cannot be sized" : " is larger than the limit");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    {
        error = "WAV: cannot read " + path.string();
        return false;
    }
    if (!ParseWav(bytes, out, error))
    {
        error += " (" + path.filename().string() + ")";
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodeWav16(const std::vector<float>& mono, int sampleRate)
{
    const auto dataBytes = static_cast<uint32_t>(mono.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // 36 is the rest of the 44-byte header after the first 8 bytes; two samples give 36 + 4 = 40.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: one channel of 2 bytes, so 44100 gives 88200.
    PutU32(out, static_cast<uint32_t>(sampleRate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : mono)
    {
        // Clamping comes first because converting a float outside the int16_t range is undefined.
        // Scaling by 32767 then maps 1.0 to 32767 and -1.0 to -32767.
        const float c = std::clamp(s, -1.0f, 1.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(c * 32767.0f)));
    }
    return out;
}
} // namespace engine
