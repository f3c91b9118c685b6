#include "game/level/WeaponButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"

namespace game {

void WeaponButton::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    weapon = gameObject().GetComponent<Weapon>();
    if (button) {
        originalHighlighted = button->spriteState.highlightedSprite;
        originalPressed = button->spriteState.pressedSprite;
    }
}

void WeaponButton::Start() { SetSpriteStates(); }

void WeaponButton::SetSpriteStates() {
    if (!button || !weapon) return;
    // The weapon picture sits on a child "Icon" so the button keeps its frame; fall back to
    // the button's own image when the scene has no separate icon.
    engine::GameObject* icon = gameObject().Find("Icon");
    engine::Image* image = icon ? icon->GetComponent<engine::Image>() : button->targetGraphic.get();
    if (image && weapon->weaponImage) image->sprite = weapon->weaponImage;
    button->spriteState.highlightedSprite = originalHighlighted;
    button->spriteState.pressedSprite = originalPressed;
}

void WeaponButton::OnSelect() {
    engine::Debug::DevLog(gameObject().name + " was selected");
    if (GameManager::instance) GameManager::instance->router.WeaponButtonHighlighted(gameObject());
}

}  // namespace game
