#include "game/bonus/BonusInput.h"

#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"

namespace game {
namespace {

const engine::Player* PlayerAt(int index) { return engine::InputMapper::Instance().GetPlayer(index); }

// Keyboard players also reach for Return and the arrow keys on these two small panels; they
// count together with whatever the input map binds, so a key bound both ways still acts once.
bool RawActionDown(std::string_view action) {
    using engine::KeyCode;
    if (action == "Fire")
        return engine::Input::GetKeyDown(KeyCode::Return) || engine::Input::GetKeyDown(KeyCode::KeypadEnter);
    return false;
}

int RawAxisPress(std::string_view axis) {
    if (axis != "Move Horizontal") return 0;
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) return 1;
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) return -1;
    return 0;
}

}  // namespace

bool BonusInput::ActionDown(int player, std::string_view action) {
    const engine::Player* p = PlayerAt(player);
    return (p && p->GetButtonDown(action)) || RawActionDown(action);
}

int BonusInput::AxisPress(int player, std::string_view axis) {
    if (const engine::Player* p = PlayerAt(player)) {
        if (p->GetPositiveButtonDown(axis)) return 1;
        if (p->GetNegativeButtonDown(axis)) return -1;
    }
    return RawAxisPress(axis);
}

bool BonusInput::FirstTouchBegan() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace game
