/*
 * Turns device reports into the frame's shared key, pointer, touch, axis and acceleration state.
 * Keys and mouse buttons go through KeyDown and KeyUp, while touches are found by finger id among
 * the records still live. A press and release within one frame are both kept: the release is only
 * marked pending, so the press can still be read in that frame. Coordinates, axis values and
 * accelerations pass through Finite before they are stored.
 */
#include "engine/input/InputFeed.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/InputState.h"

namespace engine {
namespace {

// A second tap this soon and this close to the last one counts as a double tap.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 50;

InputState& S() { return InputState::Get(); }

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
Vector2 Finite(Vector2 v) { return {Finite(v.x), Finite(v.y)}; }

// A record with a pending end or cancel no longer counts as live, so the same finger can begin a
// new touch in that frame and gets a second record.
bool Live(const TouchRecord& r) {
    return r.touch.phase != TouchPhase::Ended && r.touch.phase != TouchPhase::Canceled && !r.endPending &&
           !r.cancelPending;
}

TouchRecord* FindLive(int fingerId) {
    for (TouchRecord& r : S().touches)
        if (r.touch.fingerId == fingerId && Live(r)) return &r;
    return nullptr;
}

// The delta adds up over several reports: from x 10 to 14 and then 11, it grows by 4 - 3 = 1.
void MoveTo(TouchRecord& r, Vector2 position) {
    r.touch.deltaPosition += position - r.touch.position;
    r.touch.position = position;
}

int TapCountFor(Vector2 position) {
    const InputState& s = S();
    const bool quick = s.clock - s.lastTapEnd <= kMultiTapSeconds;
    // Both limits are inclusive: a touch 0.2 s after the last tap ended and (30, 40) pixels away,
    // distance 50, raises a count of 1 to 2.
    return quick && (position - s.lastTapPosition).magnitude() <= kMultiTapPixels ? s.lastTapCount + 1 : 1;
}

void RememberTap(const Touch& t) {
    S().lastTapEnd = S().clock;
    S().lastTapPosition = t.position;
    S().lastTapCount = t.tapCount;
}

}  // namespace

void InputFeed::KeyDown(KeyCode key) {
    if (!IsValidKeyCode(static_cast<int>(key))) return;
    InputState& s = S();
    const size_t k = static_cast<size_t>(key);
    if (s.releasePending.test(k)) {  // released and pressed again within the frame: still held
        s.releasePending.reset(k);
        return;
    }
    if (s.held.test(k)) return;
    s.held.set(k);
    s.down.set(k);
}

void InputFeed::KeyUp(KeyCode key) {
    if (!IsValidKeyCode(static_cast<int>(key))) return;
    InputState& s = S();
    const size_t k = static_cast<size_t>(key);
    // Without a matching press nothing is reported, so a stray release sets no up bit.
    if (!s.held.test(k)) return;
    if (s.down.test(k)) {  // keep the press visible for this whole frame
        s.releasePending.set(k);
        return;
    }
    s.held.reset(k);
    s.up.set(k);
}

void InputFeed::MouseButtonDown(int button) { KeyDown(MouseButtonKey(button)); }
void InputFeed::MouseButtonUp(int button) { KeyUp(MouseButtonKey(button)); }
void InputFeed::MousePosition(Vector2 position) { S().mousePosition = Finite(position); }

void InputFeed::TouchBegan(int fingerId, Vector2 position) {
    position = Finite(position);
    if (FindLive(fingerId)) {  // a begin for a finger already down: a move
        TouchMoved(fingerId, position);
        return;
    }
    TouchRecord r;
    r.touch = Touch{.fingerId = fingerId, .position = position, .phase = TouchPhase::Began,
                    .tapCount = TapCountFor(position)};
    S().touches.push_back(r);
}

void InputFeed::TouchMoved(int fingerId, Vector2 position) {
    TouchRecord* r = FindLive(fingerId);
    if (!r) return;
    position = Finite(position);
    if (position == r->touch.position) return;
    MoveTo(*r, position);
    // A touch that moves in its first frame still reads as Began; the movement shows in its
    // position and delta.
    if (r->touch.phase != TouchPhase::Began) r->touch.phase = TouchPhase::Moved;
}

void InputFeed::TouchEnded(int fingerId, Vector2 position) {
    TouchRecord* r = FindLive(fingerId);
    if (!r) return;
    MoveTo(*r, Finite(position));
    if (r->touch.phase == TouchPhase::Began) r->endPending = true;
    else r->touch.phase = TouchPhase::Ended;
    RememberTap(r->touch);
}

void InputFeed::TouchCanceled(int fingerId) {
    TouchRecord* r = FindLive(fingerId);
    if (!r) return;
    if (r->touch.phase == TouchPhase::Began) r->cancelPending = true;
    else r->touch.phase = TouchPhase::Canceled;
}

void InputFeed::SetAxis(std::string_view name, float value) {
    // Finite comes first because clamp would let NaN through; infinity therefore becomes 0, not 1.
    const float v = std::clamp(Finite(value), -1.0f, 1.0f);
    auto it = S().axes.find(name);
    if (it == S().axes.end()) S().axes.emplace(std::string(name), v);
    else it->second = v;
}

void InputFeed::SetAcceleration(Vector3 a) { S().acceleration = {Finite(a.x), Finite(a.y), Finite(a.z)}; }

void InputFeed::SetAccelerometer(bool present) { S().hasAccelerometer = present; }

void InputFeed::ReleaseAll() {
    InputState& s = S();
    // A key that went down in this same frame only becomes pending here and still reads as held.
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (s.held.test(static_cast<size_t>(k))) KeyUp(static_cast<KeyCode>(k));
    for (TouchRecord& r : s.touches)
        if (Live(r)) TouchCanceled(r.touch.fingerId);
}

}  // namespace engine
