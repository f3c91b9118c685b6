/*
 * Hands out the single input state, built on first call.
 */
#include "engine/input/InputState.h"

namespace engine {

InputState& InputState::Get() {
    static InputState state;
    return state;
}

}  // namespace engine
