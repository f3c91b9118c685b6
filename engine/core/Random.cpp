/*
 * Produces repeatable random numbers from four 32-bit words of state. Seed spreads one 64-bit seed
 * over them, Next steps them, and the ranges and value() are derived from one Next each. Random
 * forwards to a single shared stream without locking, so its draws belong on one thread.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// k must lie in 1 to 31, since shifting by the full 32 bits is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Advances x through the reference, so successive calls give different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B9'7F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The game's own sequence; until seeded it starts from a fixed state.
RandomStream& Game() {
    static RandomStream stream(0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u);
    return stream;
}

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    // The set bit rules out an all-zero state, from which the generator would return zero for
    // ever.
    s_[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

// xoshiro128** keeps the sequence identical on every platform and library.
std::uint32_t RandomStream::Next() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the distance between two ints can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by its high half: 0x80000000 with span 10 picks 5. The pick stays below
    // span.
    const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// A float holds 24 bits exactly, so the largest draw divides to exactly 1.
float RandomStream::value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

void Random::InitState(std::uint64_t seed) { Game().Seed(seed); }
std::uint32_t Random::Next() { return Game().Next(); }
int Random::Range(int minInclusive, int maxExclusive) { return Game().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Game().Range(minInclusive, maxInclusive); }
float Random::value() { return Game().value(); }
RandomStream Random::Branch() {
    // Drawing from a copy leaves the game's stream where it was. Two branches without a draw
    // between them are therefore identical.
    RandomStream copy = Game();
    return RandomStream((static_cast<std::uint64_t>(copy.Next()) << 32) ^ copy.Next() ^ 0xB0B5EED5ull);
}

}  // namespace engine
