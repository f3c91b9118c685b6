/*
 * Checks the bounds, coverage and repeatability of Random::Range, with InitState setting a fixed
 * seed before the draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(RandomRange, IntegerRangeExcludesItsUpperEndAndCoversTheRest) {
    Random::InitState(42);
    bool seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_EQ(Random::Range(3, 3), 3);  // empty range
    // Reversed bounds also give back the first argument.
    EXPECT_EQ(Random::Range(7, 2), 7);
}

TEST(RandomRange, FloatRangeIsInclusiveAndTheSameSeedRepeats) {
    Random::InitState(7);
    std::vector<float> a;
    for (int i = 0; i < 100; ++i) {
        float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        a.push_back(v);
    }
    // The same seed must replay the 100 values stored above, compared exactly.
    Random::InitState(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(-1.0f, 1.0f), a[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace engine
