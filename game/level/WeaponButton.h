#pragma once
// On each weapon button of the weapon choice screen: shows the weapon's picture and reports
// when the button becomes highlighted. The report follows the selection only: a mouse moving
// onto the card selects it, while a mouse resting where the screen opened leaves the first
// card lit and its figures shown.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
}

namespace game {

class Weapon;

class WeaponButton final : public engine::ComponentOf<WeaponButton>, public engine::ISelectHandler {
public:
    engine::Button* button = nullptr;
    Weapon* weapon = nullptr;
    engine::SpriteRef originalHighlighted;
    engine::SpriteRef originalPressed;

    void Awake() override;
    void Start() override;
    void OnSelect() override;

    /// The button's face shows the weapon; its highlight and press looks stay the scene's.
    void SetSpriteStates();
};

}  // namespace game
