#pragma once
// The ways to aim this run offers and, in a match, the way each player chose.
#include <vector>

#include "game/core/ControlTypes.h"

namespace game {

struct AimChoice {
    /// Targeting types offered on this platform (resources/platform.json); a match offers each
    /// player its own.
    std::vector<TargetingType> offered;
    /// Each player's choice in a match (None until made).
    TargetingType p1 = TargetingType::None;
    TargetingType p2 = TargetingType::None;
};

}  // namespace game
