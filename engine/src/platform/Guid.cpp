// Version-4 GUIDs from the OS secure random source (getrandom on Linux and Android, getentropy elsewhere).
#include "engine/Guid.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/random.h>
#else
#include <unistd.h>
#endif

namespace engine
{
namespace detail
{

void FillRandom(std::span<std::uint8_t> out, const RandomRead& read)
{
    std::size_t filled = 0;
    while (filled < out.size())
    {
        const std::ptrdiff_t got = read(out.data() + filled, out.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        // A source that returns nothing would spin forever; a GUID from a weaker source would not be unique
        // enough to trust, so there is no fallback.
        if (got <= 0 || static_cast<std::size_t>(got) > out.size() - filled)
        {
            const char* reason = got < 0 ? std::strerror(errno) : "returned no bytes";
            std::fprintf(stderr, "engine: the OS secure random source failed (%s); cannot make a GUID\n",
                         reason);
            std::abort();
        }
        filled += static_cast<std::size_t>(got);
    }
}

} // namespace detail

namespace
{

std::ptrdiff_t ReadOsRandom(void* buffer, std::size_t size)
{
#if defined(__linux__)
    return getrandom(buffer, size, 0);
#else
    // getentropy() serves at most 256 bytes and never returns a short count.
    const std::size_t chunk = size < 256 ? size : 256;
    return getentropy(buffer, chunk) == 0 ? static_cast<std::ptrdiff_t>(chunk) : -1;
#endif
}

std::string FormatGuid(bool hyphens)
{
    std::array<std::uint8_t, 16> bytes{};
    detail::FillRandom(bytes, ReadOsRandom);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 10xx (RFC 4122)

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace

std::string NewGuid()
{
    return FormatGuid(true);
}

std::string NewGuidCompact()
{
    return FormatGuid(false);
}

} // namespace engine
