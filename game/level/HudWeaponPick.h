#pragma once
// On a weapon slot of the HUD, and on the weapon wheel: a click or tap there changes weapon
// (a slot to its own weapon, the wheel to the next one) instead of firing through the HUD.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class LevelManager;

class HudWeaponPick final : public engine::ComponentOf<HudWeaponPick>, public engine::IPointerClickHandler {
public:
    LevelManager* level = nullptr;
    /// The weapon of the cycle this slot shows; -1 for the wheel (the next weapon).
    int slot = -1;

    void OnPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace game
