/*
 * Gathers live input as requests between shown frames, then applies them together in TakeFrame, so
 * pause and speed change only there or through SetSpeed.
 */
#include "game/replay/WatchControls.h"

#include "engine/input/GamepadLayout.h"
#include "engine/input/KeyCode.h"

namespace game::replay {
namespace {

using engine::KeyCode;

// Any live pad's button going down.
bool PadPress(const engine::InputEvent& e, engine::GamepadButton b) {
    return e.kind == engine::InputEventKind::PadButton && e.value.y != 0 &&
           static_cast<int>(e.value.x) == static_cast<int>(b);
}

}  // namespace

// Rounds down to a speed on offer: 3 becomes 2, and 0 becomes 1.
void WatchControls::SetSpeed(int speed) { speed_ = speed >= 4 ? 4 : speed >= 2 ? 2 : 1; }

void WatchControls::OnInput(const engine::InputEvent& e) {
    using K = engine::InputEventKind;
    using B = engine::GamepadButton;
    if (e.kind == K::FocusLost) pause_ = true;
    if (e.kind == K::TouchBegan) ++togglePause_;
    if (e.kind != K::KeyDown && e.kind != K::PadButton) return;
    // A pad report gets -1, so its code is not taken for a key.
    const int c = e.kind == K::KeyDown ? e.code : -1;
    auto is = [c](KeyCode k) { return c == static_cast<int>(k); };
    auto pad = [&e](B b) { return PadPress(e, b); };
    if (is(KeyCode::Escape) || is(KeyCode::Backspace) || pad(B::B) || pad(B::Back))
        leaveNow_ = true;
    else if (is(KeyCode::Space) || is(KeyCode::P) || is(KeyCode::Pause) || is(KeyCode::Mouse0) || pad(B::A) ||
             pad(B::Start))
        ++togglePause_;
    else if (is(KeyCode::Tab) || is(KeyCode::F) || is(KeyCode::RightArrow) || pad(B::X) || pad(B::RightShoulder))
        ++nextSpeed_;
    else if (is(KeyCode::Alpha1))
        pickSpeed_ = 1;
    else if (is(KeyCode::Alpha2))
        pickSpeed_ = 2;
    else if (is(KeyCode::Alpha4))
        pickSpeed_ = 4;
}

// Order matters: a focus loss is applied after the toggles and so wins over them, and a picked
// speed wins over steps. Two toggles cancel out; two steps from x2 go to x4 and then x1. A request
// to leave stays set, while the other requests are cleared.
void WatchControls::TakeFrame() {
    if (leaveNow_) leave_ = true;
    if (togglePause_ % 2 == 1) paused_ = !paused_;
    if (pause_) paused_ = true;
    for (int i = 0; i < nextSpeed_; ++i) speed_ = speed_ == 1 ? 2 : speed_ == 2 ? 4 : 1;
    if (pickSpeed_ != 0) speed_ = pickSpeed_;
    togglePause_ = nextSpeed_ = pickSpeed_ = 0;
    pause_ = leaveNow_ = false;
}

}  // namespace game::replay
