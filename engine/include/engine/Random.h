// Seedable uniform random source with the engine's range rules.
#pragma once
#include <cstdint>

namespace engine
{
/// xoshiro128** generator. Integer ranges exclude the maximum, float ranges include both ends.
class Random
{
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float Value();
    uint32_t NextU32();

private:
    uint32_t _s[4] = {};
};
} // namespace engine
