// Worker pools are sized from the cores the process may use, not from the machine's count.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/UsableCores.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine::testing {
namespace {

TEST(UsableCoresTest, IsAtLeastOneAndAtMostTheMachinesCount) {
    EXPECT_GE(UsableCores(), 1u);
    if (std::thread::hardware_concurrency() > 0) {
        EXPECT_LE(UsableCores(), std::thread::hardware_concurrency());
    }
}

#if defined(__linux__)
TEST(UsableCoresTest, FollowsTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    // Confined to the first one or two of the CPUs it may use, as `taskset -c 0,1` would.
    for (int want : {1, 2}) {
        if (CPU_COUNT(&saved) < want) continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < want; ++cpu)
            if (CPU_ISSET(cpu, &saved)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(UsableCores(), static_cast<unsigned>(want));
        ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    }
}
#endif

}  // namespace
}  // namespace engine::testing
