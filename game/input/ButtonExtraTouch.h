#pragma once
// On a button used by touch: a tapped button does not stay highlighted. Shortly after it
// becomes selected the UI selection is cleared again.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class ButtonExtraTouch final : public engine::ComponentOf<ButtonExtraTouch>, public engine::ISelectHandler {
public:
    /// Game time the selection lasts, seconds (stands still while the game is paused).
    static constexpr float kDeselectDelay = 0.15f;
    void OnSelect() override;
    engine::Routine DeselectButton();
};

}  // namespace game
