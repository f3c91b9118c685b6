/*
 * Device writes collect in held_ and pressLatch_, and Sample turns them into the now_ and prev_
 * pair that the button reads compare. Button answers therefore change only at Sample, while
 * GetAxis sees a SetAxis at once because axes have no sampled copy.
 */
#include "engine/input/Joystick.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// Guards against configuration or device reports that would allocate absurd amounts.
constexpr int kMaxElements = 64;
size_t Count(int n) { return static_cast<size_t>(std::clamp(n, 0, kMaxElements)); }
}  // namespace

Joystick::Joystick(int id, JoystickInfo info)
    : id_(id),
      info_(std::move(info)),
      held_(Count(info_.buttonCount)),
      pressLatch_(Count(info_.buttonCount)),
      now_(Count(info_.buttonCount)),
      prev_(Count(info_.buttonCount)),
      axes_(Count(info_.axisCount)) {}

bool Joystick::GetButton(int b) const { return Valid(b) && now_[static_cast<size_t>(b)]; }
bool Joystick::GetButtonDown(int b) const { return Valid(b) && now_[static_cast<size_t>(b)] && !prev_[static_cast<size_t>(b)]; }
bool Joystick::GetButtonUp(int b) const { return Valid(b) && !now_[static_cast<size_t>(b)] && prev_[static_cast<size_t>(b)]; }

float Joystick::GetAxis(int a) const {
    return a >= 0 && a < axisCount() ? axes_[static_cast<size_t>(a)] : 0.0f;
}

bool Joystick::GetAnyButtonDown() const {
    for (int b = 0; b < buttonCount(); ++b)
        if (GetButtonDown(b)) return true;
    return false;
}

void Joystick::SetButton(int b, bool down) {
    if (!Valid(b)) return;
    held_[static_cast<size_t>(b)] = down;
    // The latch outlives a release: down then up before the next Sample leaves held_ at 0 but
    // still yields one pressed frame.
    if (down) pressLatch_[static_cast<size_t>(b)] = 1;
}

void Joystick::SetAxis(int a, float value) {
    if (a < 0 || a >= axisCount()) return;
    // clamp would let NaN through, so non-finite values become 0 first; infinity also reads 0, not
    // 1.
    axes_[static_cast<size_t>(a)] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Joystick::Sample() {
    prev_ = now_;
    for (size_t b = 0; b < now_.size(); ++b) {
        now_[b] = held_[b] || pressLatch_[b];
        pressLatch_[b] = 0;
    }
}

// now_ is left alone, so a button that was down reports GetButtonUp after the next Sample.
void Joystick::Clear() {
    std::fill(held_.begin(), held_.end(), 0);
    std::fill(pressLatch_.begin(), pressLatch_.end(), 0);
    std::fill(axes_.begin(), axes_.end(), 0.0f);
}

}  // namespace engine
