/*
 * Merges reported presses with newly held bits, and restarts the repeat timer whenever any bit is
 * reported.
 */
#include "engine/input/PressRepeat.h"

namespace engine {

unsigned PressRepeat::Step(unsigned held, unsigned pressed, float now) {
    unsigned report = pressed | (held & ~held_);
    if (report == 0 && held != 0 && now >= nextAt_) report = held;
    if (report != 0) nextAt_ = now + interval_;
    held_ = held;
    return report;
}

}  // namespace engine
