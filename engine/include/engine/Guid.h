// Random (version-4) GUIDs drawn from the operating system's secure random source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine
{

/// A new version-4 GUID, canonical form: 36 chars, 8-4-4-4-12 lowercase hex.
/// Aborts the process with a message if the OS secure random source refuses.
std::string NewGuid();
/// The same as NewGuid() without hyphens: 32 lowercase hex chars.
std::string NewGuidCompact();

namespace detail
{
/// A getrandom()-like source: fills up to `size` bytes, returns the count or -1 with errno set.
using RandomRead = std::function<std::ptrdiff_t(void* buffer, std::size_t size)>;
/// Fills `out` completely from `read`, retrying on EINTR and short reads; aborts on any other failure.
/// NewGuid() uses it with the OS source; tests pass a misbehaving one.
void FillRandom(std::span<std::uint8_t> out, const RandomRead& read);
} // namespace detail

} // namespace engine
