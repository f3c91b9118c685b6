/*
 * Keeps two views of one pad: what the device last reported and what the game knows. The setters
 * write the device's view and note the change, TakeDeviceChanges offers those changes to the input
 * feed and applies the accepted ones to the game's state, and Sample turns that state into the
 * frame the getters read. TakeDeviceChanges has to run before Sample for a change to show in the
 * same frame.
 */
#include "engine/input/Joystick.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/InputFeed.h"

namespace engine {
namespace {
// Guards against configuration or device reports that would allocate absurd amounts.
constexpr size_t kLongestName = 200;
// A reported count of -3 becomes 0 and one of 1000 becomes 64.
size_t Count(int n) { return static_cast<size_t>(std::clamp(n, 0, Joystick::kMaxElements)); }
// The finite test comes first because clamp would let a NaN through; an infinity also reads as
// centred, not as full tilt.
float AxisValue(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

// Cuts or zero-fills to exactly n elements: 12 saved buttons on a 10-button pad lose the last two,
// on a 16-button pad four released ones are added.
template <typename T>
std::vector<T> Sized(const std::vector<T>& v, size_t n) {
    std::vector<T> out(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
    out.resize(n);
    return out;
}
}  // namespace

Joystick::Joystick(int id, JoystickInfo info) : id_(id), info_(std::move(info)) {
    // A name is for showing and recording; no pad needs a longer one.
    for (std::string* text : {&info_.name, &info_.hardwareName, &info_.hardwareTypeGuid})
        if (text->size() > kLongestName) text->resize(kLongestName);
    // The limited counts are written back so that info() agrees with the vector sizes the range
    // checks use.
    info_.buttonCount = static_cast<int>(Count(info_.buttonCount));
    info_.axisCount = static_cast<int>(Count(info_.axisCount));
    const size_t b = Count(info_.buttonCount), a = Count(info_.axisCount);
    state_.held.resize(b);
    state_.pressLatch.resize(b);
    state_.now.resize(b);
    state_.prev.resize(b);
    state_.axes.resize(a);
    deviceHeld_.resize(b);
    deviceAxes_.resize(a);
    axisChanged_.resize(a);
}

bool Joystick::GetButton(int b) const { return Valid(b) && state_.now[static_cast<size_t>(b)]; }
bool Joystick::GetButtonDown(int b) const {
    return Valid(b) && state_.now[static_cast<size_t>(b)] && !state_.prev[static_cast<size_t>(b)];
}
bool Joystick::GetButtonUp(int b) const {
    return Valid(b) && !state_.now[static_cast<size_t>(b)] && state_.prev[static_cast<size_t>(b)];
}

float Joystick::GetAxis(int a) const { return a >= 0 && a < axisCount() ? state_.axes[static_cast<size_t>(a)] : 0.0f; }

bool Joystick::GetAnyButtonDown() const {
    for (int b = 0; b < buttonCount(); ++b)
        if (GetButtonDown(b)) return true;
    return false;
}

bool Joystick::GetAnyButtonUp() const {
    for (int b = 0; b < buttonCount(); ++b)
        if (GetButtonUp(b)) return true;
    return false;
}

void Joystick::SetButton(int b, bool down) {
    // Compares with the device's view, so repeated reports queue nothing and a button's queued
    // changes alternate between down and up.
    if (!Valid(b) || (deviceHeld_[static_cast<size_t>(b)] != 0) == down) return;
    deviceHeld_[static_cast<size_t>(b)] = down;
    buttonChanges_.emplace_back(b, down);
}

void Joystick::SetAxis(int a, float value) {
    if (a < 0 || a >= axisCount()) return;
    deviceAxes_[static_cast<size_t>(a)] = AxisValue(value);
    axisChanged_[static_cast<size_t>(a)] = 1;
}

void Joystick::Clear() {
    for (int b = 0; b < buttonCount(); ++b) SetButton(b, false);
    for (int a = 0; a < axisCount(); ++a) SetAxis(a, 0.0f);
}

void Joystick::TakeDeviceChanges() {
    std::vector<std::pair<int, bool>> buttons;
    // Emptying the queue before calling the feed means a change queued during the loop waits for
    // the next call.
    buttons.swap(buttonChanges_);
    for (const auto& [b, down] : buttons)
        if (InputFeed::PadButton(id_, b, down)) ApplyButton(b, down);
    for (size_t a = 0; a < axisChanged_.size(); ++a) {
        if (!axisChanged_[a]) continue;
        axisChanged_[a] = 0;
        const float v = deviceAxes_[a];
        // An axis that moved and came back to the value the game holds reports nothing.
        if (v == state_.axes[a]) continue;
        if (InputFeed::PadAxis(id_, static_cast<int>(a), v)) ApplyAxis(static_cast<int>(a), v);
    }
}

void Joystick::Sample() {
    state_.prev = state_.now;
    for (size_t b = 0; b < state_.now.size(); ++b) {
        // The latch keeps short taps: pressed and released between two samples leaves held 0 and
        // latch 1, so this sample reads down and the next one up.
        state_.now[b] = state_.held[b] || state_.pressLatch[b];
        state_.pressLatch[b] = 0;
    }
}

void Joystick::ApplyButton(int b, bool down) {
    if (!Valid(b)) return;
    state_.held[static_cast<size_t>(b)] = down;
    // A release leaves the latch set; clearing it here would lose the tap before Sample sees it.
    if (down) state_.pressLatch[static_cast<size_t>(b)] = 1;
}

void Joystick::ApplyAxis(int a, float value) {
    if (a < 0 || a >= axisCount()) return;
    state_.axes[static_cast<size_t>(a)] = AxisValue(value);
}

void Joystick::RestoreState(const State& s) {
    const size_t b = state_.now.size(), a = state_.axes.size();
    state_.held = Sized(s.held, b);
    state_.pressLatch = Sized(s.pressLatch, b);
    state_.now = Sized(s.now, b);
    state_.prev = Sized(s.prev, b);
    state_.axes = Sized(s.axes, a);
    for (float& v : state_.axes) v = AxisValue(v);
    deviceHeld_ = state_.held;
    deviceAxes_ = state_.axes;
    // Pending changes were measured against the former state, so they are dropped rather than
    // applied on top of the restored one.
    buttonChanges_.clear();
    std::fill(axisChanged_.begin(), axisChanged_.end(), 0);
}

}  // namespace engine
