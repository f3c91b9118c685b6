#pragma once
// How a selectable control passes the selection on when a move event arrives.
#include "engine/core/Component.h"

namespace engine {

class Selectable;

struct Navigation {
    enum class Mode {
        None,       // moves go nowhere
        Automatic,  // the nearest control in the direction of the move
        Explicit,   // the target set for that direction; an empty target means no move
    };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

}  // namespace engine
