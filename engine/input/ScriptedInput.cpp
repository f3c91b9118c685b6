/*
 * Queues input requests as closures in two lists and replays them through the input feed.
 * BeginFrame runs the first list and promotes the second, which is how a tap's release comes one
 * frame after its press. Connecting or disconnecting a gamepad bypasses the queue and takes effect
 * at once.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/AppFocus.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"

namespace engine {

void ScriptedInput::KeyDown(KeyCode key) {
    Now([key] { InputFeed::KeyDown(key); });
}
void ScriptedInput::KeyUp(KeyCode key) {
    Now([key] { InputFeed::KeyUp(key); });
}
// After the press has run, the release waits at the front of now_, so tapping the same key again
// before the next frame gives up, then down.
void ScriptedInput::TapKey(KeyCode key) {
    KeyDown(key);
    Later([key] { InputFeed::KeyUp(key); });
}
void ScriptedInput::MouseMove(Vector2 p) {
    Now([p] { InputFeed::MousePosition(p); });
}
void ScriptedInput::MouseDown(int b) {
    Now([b] { InputFeed::MouseButtonDown(b); });
}
void ScriptedInput::MouseUp(int b) {
    Now([b] { InputFeed::MouseButtonUp(b); });
}
void ScriptedInput::Click(Vector2 p, int b) {
    MouseMove(p);
    MouseDown(b);
    Later([b] { InputFeed::MouseButtonUp(b); });
}
void ScriptedInput::TouchBegin(int f, Vector2 p) {
    Now([f, p] { InputFeed::TouchBegan(f, p); });
}
void ScriptedInput::TouchMove(int f, Vector2 p) {
    Now([f, p] { InputFeed::TouchMoved(f, p); });
}
void ScriptedInput::TouchEnd(int f, Vector2 p) {
    Now([f, p] { InputFeed::TouchEnded(f, p); });
}
void ScriptedInput::Tap(int f, Vector2 p) {
    TouchBegin(f, p);
    Later([f, p] { InputFeed::TouchEnded(f, p); });
}
void ScriptedInput::LoseFocus() {
    // As the window does: whatever was held is let go, then the game hears of it.
    Now([] {
        InputFeed::ReleaseAll();
        InputFeed::FocusLost();
    });
}
void ScriptedInput::GainFocus() {
    Now([] { InputFeed::FocusGained(); });
}
void ScriptedInput::SetAxis(std::string name, float v) {
    Now([name = std::move(name), v] { InputFeed::SetAxis(name, v); });
}
void ScriptedInput::SetAcceleration(Vector3 a) {
    Now([a] { InputFeed::SetAcceleration(a); });
}

Joystick& ScriptedInput::ConnectGamepad(std::string name) {
    JoystickInfo info;
    info.name = name;
    info.hardwareName = name;
    info.hardwareTypeGuid = "headless-gamepad";
    return InputMapper::Instance().ConnectJoystick(info);
}

void ScriptedInput::DisconnectGamepad(int id) { InputMapper::Instance().DisconnectJoystick(id); }

// The due events move to a local list before any runs, so an event that queues more input adds to
// the next frame instead of growing the vector being iterated.
void ScriptedInput::BeginFrame() {
    std::vector<Event> events;
    events.swap(now_);
    now_.swap(later_);
    for (auto& e : events) e();
}

}  // namespace engine
