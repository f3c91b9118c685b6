#pragma once
// On a menu button: the navigation tick when the button becomes selected, at most once per
// half second across all buttons (so sweeping through a menu does not rattle).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class ButtonExtra final : public engine::ComponentOf<ButtonExtra>, public engine::ISelectHandler {
public:
    /// Shortest time between two ticks, seconds of game time.
    static constexpr float kTickInterval = 0.5f;
    void OnSelect() override;
};

}  // namespace game
