// Version-4 GUIDs: layout, the fixed version and variant bits, uniqueness, and the random-source loop.
#include "engine/Guid.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace
{

// Checks layout and bits against a template: 'x' any lowercase hex digit, '4' the version, 'v' 8/9/a/b.
bool Matches(const std::string& text, std::string_view shape)
{
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
    {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        const bool ok = shape[i] == 'x'   ? hex
                        : shape[i] == 'v' ? std::string_view("89ab").find(c) != std::string_view::npos
                                          : c == shape[i];
        if (!ok) return false;
    }
    return true;
}

TEST(Guid, CanonicalAndCompactFormsCarryVersion4AndVariantBits)
{
    for (int i = 0; i < 1000; ++i)
    {
        const std::string guid = engine::NewGuid();
        ASSERT_TRUE(Matches(guid, "xxxxxxxx-xxxx-4xxx-vxxx-xxxxxxxxxxxx")) << guid;
        const std::string flat = engine::NewGuidCompact();
        ASSERT_TRUE(Matches(flat, "xxxxxxxxxxxx4xxxvxxxxxxxxxxxxxxx")) << flat;
    }
}

TEST(Guid, TenThousandAreDistinctAndEveryRandomDigitVaries)
{
    constexpr int kCount = 10'000;
    std::unordered_set<std::string> seen;
    // Per position, the hex digits seen: a byte left unfilled or copied would show as a digit that never
    // varies.
    std::array<std::set<char>, 32> digits;
    for (int i = 0; i < kCount; ++i)
    {
        const std::string guid = engine::NewGuidCompact();
        ASSERT_TRUE(seen.insert(guid).second) << "duplicate " << guid;
        for (std::size_t p = 0; p < digits.size(); ++p)
            digits[p].insert(guid[p]);
    }
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(seen.insert(engine::NewGuid()).second);
    for (std::size_t p = 0; p < digits.size(); ++p)
    {
        const std::size_t expected = p == 12 ? 1 : p == 16 ? 4 : 16; // version digit, variant digit
        EXPECT_EQ(digits[p].size(), expected) << "hex position " << p;
    }
}

TEST(Guid, FillRandomRetriesInterruptsAndShortReads)
{
    // Hands out 0, 1, 2, ... at most three bytes a call, with an EINTR before every other call.
    int calls = 0;
    std::uint8_t next = 0;
    const engine::detail::RandomRead flaky = [&](void* buffer, std::size_t size) -> std::ptrdiff_t
    {
        if (calls++ % 2 == 0)
        {
            errno = EINTR;
            return -1;
        }
        const std::size_t n = size < 3 ? size : 3;
        for (std::size_t i = 0; i < n; ++i)
            static_cast<std::uint8_t*>(buffer)[i] = next++;
        return static_cast<std::ptrdiff_t>(n);
    };
    std::array<std::uint8_t, 16> bytes{};
    engine::detail::FillRandom(bytes, flaky);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], i);
}

TEST(GuidDeathTest, FillRandomAbortsWhenTheSourceRefuses)
{
    std::array<std::uint8_t, 16> bytes{};
    const engine::detail::RandomRead refusing = [](void*, std::size_t) -> std::ptrdiff_t
    {
        errno = ENOSYS;
        return -1;
    };
    EXPECT_DEATH(engine::detail::FillRandom(bytes, refusing),
                 "secure random source failed.*Function not implemented");
    const engine::detail::RandomRead empty = [](void*, std::size_t) -> std::ptrdiff_t { return 0; };
    EXPECT_DEATH(engine::detail::FillRandom(bytes, empty), "secure random source failed");
}

} // namespace
