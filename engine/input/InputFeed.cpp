/*
 * Turns what devices report into InputEvent values and applies them to the shared InputState. The
 * public methods bound their values first, then Report sends the event either to the diverted
 * watcher or to the listener and the game. Pad reports go through Tell instead, which only
 * delivers them and answers whether the caller should change the game's state itself. Apply puts
 * an event straight into the state, past both hearers. A press and its release, or a touch and its
 * end, can arrive within one frame; the release then waits as a pending flag so that the frame
 * still shows the press.
 */
#include "engine/input/InputFeed.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/AppFocus.h"
#include "engine/input/InputMapper.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// A second tap this soon and this close to the last one counts as a double tap.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 50;

InputState& S() { return InputState::Get(); }

// Neither object is owned here. Whoever sets one must set null before destroying it, because the
// next report calls through the pointer.
InputListener* listener = nullptr;
InputListener* diversion = nullptr;

// Has to run before std::clamp, which lets a NaN through. Infinity also becomes 0, not the nearest
// limit.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
// Positions go in steps of 1/8 pixel, in every run: what the game sees is then exactly what a
// compact recording of it holds.
constexpr float kPixelSteps = 8;
// Up to this size a float still holds every 1/8 step exactly: just below 1.0e6 neighbouring floats
// are 1/16 apart.
constexpr float kFarthestPixel = 1.0e6f;
// With 8 steps, 10.3 becomes 82.4, rounds to 82 and gives 10.25. A power of two for `steps` keeps
// the division exact.
float Quantised(float v, float steps, float limit) {
    return std::round(std::clamp(Finite(v), -limit, limit) * steps) / steps;
}
Vector2 Pixel(Vector2 v) {
    return {Quantised(v.x, kPixelSteps, kFarthestPixel), Quantised(v.y, kPixelSteps, kFarthestPixel)};
}

// A touch whose end or cancel is pending no longer counts as live, so the same finger can begin
// again in that frame and gets a second record.
bool Live(const TouchRecord& r) {
    return r.touch.phase != TouchPhase::Ended && r.touch.phase != TouchPhase::Canceled && !r.endPending &&
           !r.cancelPending;
}

// The pointer leads into S().touches, so use it before anything is added there. TouchBeganNow adds
// a record only when this finds none, which keeps at most one live record per finger.
TouchRecord* FindLive(int fingerId) {
    for (TouchRecord& r : S().touches)
        if (r.touch.fingerId == fingerId && Live(r)) return &r;
    return nullptr;
}

// The delta adds up instead of being replaced: moves from 10 to 12 and from 12 to 15 add 2 and 3,
// so 5 in all.
void MoveTo(TouchRecord& r, Vector2 position) {
    r.touch.deltaPosition += position - r.touch.position;
    r.touch.position = position;
}

// Time and distance run from the end of the last tap to the start of this touch. With a last count
// of 2, a touch 0.2 s later and 30 pixels away counts 3; after 0.4 s it counts 1 again.
int TapCountFor(Vector2 position) {
    const InputState& s = S();
    const bool quick = s.clock - s.lastTapEnd <= kMultiTapSeconds;
    return quick && (position - s.lastTapPosition).magnitude() <= kMultiTapPixels ? s.lastTapCount + 1 : 1;
}

void RememberTap(const Touch& t) {
    S().lastTapEnd = S().clock;
    S().lastTapPosition = t.position;
    S().lastTapCount = t.tapCount;
}

void KeyDownNow(KeyCode key) {
    if (!IsValidKeyCode(static_cast<int>(key))) return;
    InputState& s = S();
    const size_t k = static_cast<size_t>(key);
    if (s.releasePending.test(k)) {  // released and pressed again within the frame: still held
        s.releasePending.reset(k);
        return;
    }
    // A repeat must not set `down` again, or holding a key would look like a fresh press.
    if (s.held.test(k)) return;
    s.held.set(k);
    s.down.set(k);
}

void KeyUpNow(KeyCode key) {
    if (!IsValidKeyCode(static_cast<int>(key))) return;
    InputState& s = S();
    const size_t k = static_cast<size_t>(key);
    // A release without a press is dropped, so `up` is set only for a key that was held.
    if (!s.held.test(k)) return;
    // Here `held` and `up` stay as they are and only the pending bit marks the release; KeyDownNow
    // takes that bit back if the key is pressed again first.
    if (s.down.test(k)) {  // keep the press visible for this whole frame
        s.releasePending.set(k);
        return;
    }
    s.held.reset(k);
    s.up.set(k);
}

void TouchMovedNow(int fingerId, Vector2 position);

void TouchBeganNow(int fingerId, Vector2 position) {
    if (FindLive(fingerId)) {  // a begin for a finger already down: a move
        TouchMovedNow(fingerId, position);
        return;
    }
    TouchRecord r;
    r.touch = Touch{
        .fingerId = fingerId, .position = position, .phase = TouchPhase::Began, .tapCount = TapCountFor(position)};
    S().touches.push_back(r);
}

void TouchMovedNow(int fingerId, Vector2 position) {
    TouchRecord* r = FindLive(fingerId);
    if (!r) return;
    // A report of the same position must not turn a resting touch into a Moved one.
    if (position == r->touch.position) return;
    MoveTo(*r, position);
    // Began outlasts moves in its own frame, so the game cannot miss the start of a touch; the
    // delta still grows.
    if (r->touch.phase != TouchPhase::Began) r->touch.phase = TouchPhase::Moved;
}

// Moves first, so the last stretch is in the delta and RememberTap stores the place where the
// finger lifted. A touch still in Began gets endPending instead of the Ended phase.
void TouchEndedNow(int fingerId, Vector2 position) {
    TouchRecord* r = FindLive(fingerId);
    if (!r) return;
    MoveTo(*r, position);
    if (r->touch.phase == TouchPhase::Began)
        r->endPending = true;
    else
        r->touch.phase = TouchPhase::Ended;
    RememberTap(r->touch);
}

// Unlike an end, a cancel does not call RememberTap, so a cancelled touch never counts towards a
// double tap.
void TouchCanceledNow(int fingerId) {
    TouchRecord* r = FindLive(fingerId);
    if (!r) return;
    if (r->touch.phase == TouchPhase::Began)
        r->cancelPending = true;
    else
        r->touch.phase = TouchPhase::Canceled;
}

// Goes through KeyUpNow and TouchCanceledNow, so a key or touch that began in this frame gets its
// pending flag and stays visible. Cancelling only marks records and removes none, so the loop over
// the touches can go on.
void ReleaseAllNow() {
    InputState& s = S();
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (s.held.test(static_cast<size_t>(k))) KeyUpNow(static_cast<KeyCode>(k));
    for (TouchRecord& r : s.touches)
        if (Live(r)) TouchCanceledNow(r.touch.fingerId);
}

JoystickInfo PadInfo(const InputEvent& e);

void ApplyNow(const InputEvent& e) {
    const Vector2 at = e.value.xy();
    switch (e.kind) {
        case InputEventKind::KeyDown: KeyDownNow(static_cast<KeyCode>(e.code)); break;
        case InputEventKind::KeyUp: KeyUpNow(static_cast<KeyCode>(e.code)); break;
        case InputEventKind::MousePosition: S().mousePosition = at; break;
        case InputEventKind::TouchBegan: TouchBeganNow(e.code, at); break;
        case InputEventKind::TouchMoved: TouchMovedNow(e.code, at); break;
        case InputEventKind::TouchEnded: TouchEndedNow(e.code, at); break;
        case InputEventKind::TouchCanceled: TouchCanceledNow(e.code); break;
        case InputEventKind::Axis: {
            auto it = S().axes.find(e.axis);
            if (it == S().axes.end())
                S().axes.emplace(e.axis, e.value.x);
            else
                it->second = e.value.x;
            break;
        }
        case InputEventKind::Acceleration: S().acceleration = e.value; break;
        case InputEventKind::Accelerometer: S().hasAccelerometer = e.code != 0; break;
        case InputEventKind::ReleaseAll: ReleaseAllNow(); break;
        case InputEventKind::FocusLost: AppFocus::ReportLost(); break;
        case InputEventKind::FocusGained: AppFocus::ReportGained(); break;
        // Only a recorded report comes here: a live one is applied by the pad or the mapper.
        case InputEventKind::PadConnected: InputMapper::Instance().AddJoystick(e.code, PadInfo(e)); break;
        case InputEventKind::PadDisconnected: InputMapper::Instance().RemoveJoystick(e.code); break;
        // A report for an id the mapper does not know is dropped.
        case InputEventKind::PadButton:
            if (Joystick* j = InputMapper::Instance().GetJoystick(e.code))
                j->ApplyButton(static_cast<int>(e.value.x), e.value.y != 0);
            break;
        case InputEventKind::PadAxis:
            if (Joystick* j = InputMapper::Instance().GetJoystick(e.code))
                j->ApplyAxis(static_cast<int>(e.value.x), e.value.y);
            break;
    }
}

// Heard by the listener (or the watcher); true when it reaches the game.
bool Tell(const InputEvent& e) {
    if (diversion) {
        diversion->OnInput(e);
        return false;
    }
    if (listener) listener->OnInput(e);
    return true;
}

// A device's report: to the watcher while one takes the live input, else to the game (and
// whoever listens).
void Report(InputEvent e) {
    if (diversion) {
        diversion->OnInput(e);
        return;
    }
    // The listener hears the event before the state changes.
    if (listener) listener->OnInput(e);
    ApplyNow(e);
}

// Undoes the packing done in InputFeed::PadConnected. A part counts only when a newline ends it,
// so "A\nB" fills the name alone and leaves the other two as JoystickInfo sets them up.
JoystickInfo PadInfo(const InputEvent& e) {
    JoystickInfo info;
    std::string* parts[] = {&info.name, &info.hardwareName, &info.hardwareTypeGuid};
    size_t from = 0;
    for (std::string* part : parts) {
        const size_t end = e.axis.find('\n', from);
        if (end == std::string::npos) break;
        *part = e.axis.substr(from, end - from);
        from = end + 1;
    }
    info.buttonCount = static_cast<int>(e.value.x);
    info.axisCount = static_cast<int>(e.value.y);
    return info;
}

InputEvent Make(InputEventKind kind, int code = 0, Vector3 value = {}) {
    InputEvent e;
    e.kind = kind;
    e.code = code;
    e.value = value;
    return e;
}

}  // namespace

void InputFeed::KeyDown(KeyCode key) {
    // Checked before Report so that neither the listener nor a watcher gets an invalid key.
    if (IsValidKeyCode(static_cast<int>(key))) Report(Make(InputEventKind::KeyDown, static_cast<int>(key)));
}
void InputFeed::KeyUp(KeyCode key) {
    if (IsValidKeyCode(static_cast<int>(key))) Report(Make(InputEventKind::KeyUp, static_cast<int>(key)));
}
void InputFeed::MouseButtonDown(int button) { KeyDown(MouseButtonKey(button)); }
void InputFeed::MouseButtonUp(int button) { KeyUp(MouseButtonKey(button)); }
// Rounded before the report goes out, so a recorder and the game get the same position.
void InputFeed::MousePosition(Vector2 position) { Report(Make(InputEventKind::MousePosition, 0, Pixel(position))); }
void InputFeed::TouchBegan(int fingerId, Vector2 position) {
    Report(Make(InputEventKind::TouchBegan, fingerId, Pixel(position)));
}
void InputFeed::TouchMoved(int fingerId, Vector2 position) {
    Report(Make(InputEventKind::TouchMoved, fingerId, Pixel(position)));
}
void InputFeed::TouchEnded(int fingerId, Vector2 position) {
    Report(Make(InputEventKind::TouchEnded, fingerId, Pixel(position)));
}
void InputFeed::TouchCanceled(int fingerId) { Report(Make(InputEventKind::TouchCanceled, fingerId)); }

void InputFeed::SetAxis(std::string_view name, float value) {
    InputEvent e = Make(InputEventKind::Axis, 0, {std::clamp(Finite(value), -1.0f, 1.0f), 0, 0});
    e.axis = std::string(name);
    Report(std::move(e));
}

void InputFeed::SetAcceleration(Vector3 a) {
    auto bounded = [](float v) { return std::clamp(Finite(v), -1.0e6f, 1.0e6f); };
    Report(Make(InputEventKind::Acceleration, 0, {bounded(a.x), bounded(a.y), bounded(a.z)}));
}

void InputFeed::SetAccelerometer(bool present) { Report(Make(InputEventKind::Accelerometer, present ? 1 : 0)); }
void InputFeed::ReleaseAll() { Report(Make(InputEventKind::ReleaseAll)); }
void InputFeed::FocusLost() { Report(Make(InputEventKind::FocusLost)); }
void InputFeed::FocusGained() { Report(Make(InputEventKind::FocusGained)); }

bool InputFeed::PadConnected(int id, const JoystickInfo& info) {
    InputEvent e = Make(InputEventKind::PadConnected, id,
                        {static_cast<float>(info.buttonCount), static_cast<float>(info.axisCount), 0});
    // A newline inside a name would shift the parts that PadInfo splits apart, so it becomes a
    // space.
    for (const std::string* part : {&info.name, &info.hardwareName, &info.hardwareTypeGuid}) {
        std::string line = *part;
        std::replace(line.begin(), line.end(), '\n', ' ');
        e.axis += line + '\n';
    }
    return Tell(e);
}
bool InputFeed::PadDisconnected(int id) { return Tell(Make(InputEventKind::PadDisconnected, id)); }
bool InputFeed::PadButton(int id, int button, bool down) {
    return Tell(Make(InputEventKind::PadButton, id, {static_cast<float>(button), down ? 1.0f : 0.0f, 0}));
}
bool InputFeed::PadAxis(int id, int axis, float value) {
    return Tell(Make(InputEventKind::PadAxis, id, {static_cast<float>(axis), value, 0}));
}

void InputFeed::Listen(InputListener* l) { listener = l; }
void InputFeed::Divert(InputListener* watcher) { diversion = watcher; }
bool InputFeed::diverted() { return diversion != nullptr; }

void InputFeed::Apply(const InputEvent& e) {
    if (e.kind == InputEventKind::KeyDown || e.kind == InputEventKind::KeyUp)
        if (!IsValidKeyCode(e.code)) return;
    ApplyNow(e);
}

}  // namespace engine
