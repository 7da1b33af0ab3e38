// Arithmetic on stored and configured counts (coins, gems, level numbers): sums and products stay in
// the int32 range instead of wrapping, so a full wallet stays full rather than turning negative.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game
{
/// `value` limited to the int32 range.
constexpr int32_t SaturateToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// a + b, held at the int32 limits.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b)
{
    return SaturateToInt32(static_cast<int64_t>(a) + b);
}

/// a * b, held at the int32 limits (the product of two int32 always fits in int64).
constexpr int32_t SaturatingMul(int32_t a, int32_t b)
{
    return SaturateToInt32(static_cast<int64_t>(a) * b);
}

/// A wallet (coins or gems) after `amount` is added: never below 0, full at the int32 maximum.
constexpr int32_t AddToWallet(int32_t wallet, int32_t amount)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(wallet) + amount, 0, std::numeric_limits<int32_t>::max()));
}

/// The sum of several counts, held at the int32 limits.
template <class... T> constexpr int32_t SaturatingSum(T... counts)
{
    return SaturateToInt32((static_cast<int64_t>(counts) + ...));
}
} // namespace game
