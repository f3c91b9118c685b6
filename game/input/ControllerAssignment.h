#pragma once
// Hands joysticks to input players in player order as buttons are pressed on them; once every
// player holds one, automatic assignment takes over and this component switches itself off.
#include "engine/core/Component.h"

namespace game {

class ControllerAssignment final : public engine::ComponentOf<ControllerAssignment> {
public:
    void Update() override;
};

}  // namespace game
