/*
 * Takes the machine's reported core count, raised to 1 where it is unknown, and on Linux lowers it
 * to the size of the process's affinity mask.
 */
#include "engine/core/UsableCores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace engine {

unsigned UsableCores() {
    const unsigned reported = std::max(1u, std::thread::hardware_concurrency());
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // When the call fails, the reported count stands.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int allowed = CPU_COUNT(&set);
        if (allowed > 0) return std::min(reported, static_cast<unsigned>(allowed));
    }
#endif
    return reported;
}

}  // namespace engine
