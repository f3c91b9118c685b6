/*
 * Turns scripted keys, mouse, touches, axes and focus changes into small events, which BeginFrame
 * plays into InputFeed and AppFocus. A tap or click hands its press to Now and its release to
 * Later, so that the game gets a frame in which the button is down. Gamepads skip the events and
 * are connected or disconnected at once.
 */
#include "engine/device/headless/HeadlessInput.h"

#include "engine/core/AppFocus.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"

namespace engine {

// Events run after the call has returned, so they capture their arguments by value.
void HeadlessInput::KeyDown(KeyCode key) { Now([key] { InputFeed::KeyDown(key); }); }
void HeadlessInput::KeyUp(KeyCode key) { Now([key] { InputFeed::KeyUp(key); }); }
void HeadlessInput::TapKey(KeyCode key) {
    KeyDown(key);
    Later([key] { InputFeed::KeyUp(key); });
}
void HeadlessInput::MouseMove(Vector2 p) { Now([p] { InputFeed::MousePosition(p); }); }
void HeadlessInput::MouseDown(int b) { Now([b] { InputFeed::MouseButtonDown(b); }); }
void HeadlessInput::MouseUp(int b) { Now([b] { InputFeed::MouseButtonUp(b); }); }
void HeadlessInput::Click(Vector2 p, int b) {
    MouseMove(p);
    MouseDown(b);
    Later([b] { InputFeed::MouseButtonUp(b); });
}
void HeadlessInput::TouchBegin(int f, Vector2 p) { Now([f, p] { InputFeed::TouchBegan(f, p); }); }
void HeadlessInput::TouchMove(int f, Vector2 p) { Now([f, p] { InputFeed::TouchMoved(f, p); }); }
void HeadlessInput::TouchEnd(int f, Vector2 p) { Now([f, p] { InputFeed::TouchEnded(f, p); }); }
void HeadlessInput::Tap(int f, Vector2 p) {
    TouchBegin(f, p);
    Later([f, p] { InputFeed::TouchEnded(f, p); });
}
void HeadlessInput::LoseFocus() {
    // As the window does: whatever was held is let go, then the game hears of it.
    Now([] {
        InputFeed::ReleaseAll();
        AppFocus::ReportLost();
    });
}
void HeadlessInput::GainFocus() { Now([] { AppFocus::ReportGained(); }); }
void HeadlessInput::SetAxis(std::string name, float v) {
    Now([name = std::move(name), v] { InputFeed::SetAxis(name, v); });
}
void HeadlessInput::SetAcceleration(Vector3 a) { Now([a] { InputFeed::SetAcceleration(a); }); }

// Connecting directly lets the caller have the joystick before the next BeginFrame.
Joystick& HeadlessInput::ConnectGamepad(std::string name) {
    JoystickInfo info;
    info.name = name;
    info.hardwareName = name;
    info.hardwareTypeGuid = "headless-gamepad";
    return InputMapper::Instance().ConnectJoystick(info);
}

void HeadlessInput::DisconnectGamepad(int id) { InputMapper::Instance().DisconnectJoystick(id); }

void HeadlessInput::BeginFrame() {
    std::vector<Event> events;
    // Both swaps come before any event runs: now_ takes over what was in later_, and later_ is
    // left empty. A release waiting in later_ is therefore played by the next BeginFrame. An event
    // that queues more input while running can't disturb the list being walked.
    events.swap(now_);
    now_.swap(later_);
    for (auto& e : events) e();
}

}  // namespace engine
