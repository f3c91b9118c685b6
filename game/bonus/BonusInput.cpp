#include "game/bonus/BonusInput.h"

#include "engine/input/Input.h"

namespace game {

bool BonusInput::ActionDown(int, std::string_view action) {
    using engine::Input;
    using engine::KeyCode;
    if (action == "Fire") return Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return);
    if (action == "Back") return Input::GetKeyDown(KeyCode::Escape);
    return false;
}

int BonusInput::AxisPress(int, std::string_view axis) {
    using engine::Input;
    using engine::KeyCode;
    if (axis != "Move Horizontal") return 0;
    if (Input::GetKeyDown(KeyCode::RightArrow)) return 1;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) return -1;
    return 0;
}

bool BonusInput::FirstTouchBegan() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace game
