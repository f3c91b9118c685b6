#pragma once
// The one source of randomness for game rules, so a run can be replayed from its seed.
#include <cstdint>

namespace engine {

class Random final {
public:
    static void InitState(std::uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();

private:
    static std::uint32_t Next();
};

}  // namespace engine
