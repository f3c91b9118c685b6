#pragma once
// The one source of randomness for game rules, so a run can be replayed from its seed.
#include <cstdint>

namespace engine {

/// One sequence of random numbers of its own (xoshiro128**), for a helper that must not draw from
/// the game's (a bot: a replay of its run plays without it, and the game's draws must come out
/// the same).
class RandomStream final {
public:
    explicit RandomStream(std::uint64_t seed = 0) { Seed(seed); }
    /// Starts from the four words of a state (not all zero).
    RandomStream(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) : s_{a, b, c, d | 1u} {}
    void Seed(std::uint64_t seed);
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float value();
    std::uint32_t Next();

private:
    std::uint32_t s_[4];
};

class Random final {
public:
    static void InitState(std::uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();
    /// A sequence of its own that starts from where the game's stands, without drawing from it.
    static RandomStream Branch();

private:
    static std::uint32_t Next();
};

}  // namespace engine
