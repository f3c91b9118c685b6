/*
 * Answers questions about the current frame from one shared InputState and moves that state on
 * when the frame ends. Keys and mouse buttons share the held, down and up bit sets. EndFrame
 * belongs after the game has read its input, because it clears this frame's presses and releases
 * and ages the touches.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

InputState& S() { return InputState::Get(); }

// Tested before Bit in each key query, so an invalid code reads as not pressed and never reaches
// the bit sets.
bool InRange(KeyCode key) { return IsValidKeyCode(static_cast<int>(key)); }
size_t Bit(KeyCode key) { return static_cast<size_t>(key); }

// Axes a device or the joystick mirror may set; reading any other name is a programming slip.
constexpr std::array<std::string_view, 9> kKnownAxes{"x axis",
                                                     "y axis",
                                                     "3rd axis",
                                                     "4th axis",
                                                     "5th axis",
                                                     "6th axis",
                                                     "7th axis",
                                                     "leftstick1horizontal",
                                                     "leftstick1vertical"};

float FedAxis(std::string_view name) {
    auto it = S().axes.find(name);
    return it == S().axes.end() ? 0.0f : it->second;
}

// Two keys for one direction count once and opposite directions cancel: D with RightArrow gives 1,
// D with A gives 0.
float KeyPair(KeyCode a, KeyCode b, KeyCode negA, KeyCode negB) {
    float v = 0;
    if (Input::GetKey(a) || Input::GetKey(b)) v += 1;
    if (Input::GetKey(negA) || Input::GetKey(negB)) v -= 1;
    return v;
}

bool Known(std::string_view name) {
    return std::find(kKnownAxes.begin(), kKnownAxes.end(), name) != kKnownAxes.end() || S().axes.contains(name);
}

// Erasing comes before the phase change. A touch with endPending becomes Ended here, is seen so
// for one whole frame, and goes at the next call; in the other order it would vanish unseen. A
// pending cancel wins over a pending end.
void RetireTouches(float dt) {
    auto& touches = S().touches;
    std::erase_if(touches, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& r : touches) {
        if (r.cancelPending)
            r.touch.phase = TouchPhase::Canceled;
        else if (r.endPending)
            r.touch.phase = TouchPhase::Ended;
        else
            r.touch.phase = TouchPhase::Stationary;
        r.endPending = r.cancelPending = false;
        r.touch.deltaPosition = {};
        r.touch.deltaTime = dt;
    }
}

}  // namespace

bool Input::GetKey(KeyCode key) { return InRange(key) && S().held.test(Bit(key)); }
bool Input::GetKeyDown(KeyCode key) { return InRange(key) && S().down.test(Bit(key)); }
bool Input::GetKeyUp(KeyCode key) { return InRange(key) && S().up.test(Bit(key)); }
bool Input::anyKeyDown() { return S().down.any(); }
bool Input::anyKey() { return S().held.any(); }

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") {
        float keys = KeyPair(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
        // Keys win over the stick; with none held, or opposite ones cancelling to 0, the stick is
        // read.
        return keys != 0 ? keys : FedAxis("x axis");
    }
    if (name == "Vertical") {
        float keys = KeyPair(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
        return keys != 0 ? keys : FedAxis("y axis");
    }
    // emplace reports true only on the first insertion, which limits the warning to one per name.
    if (!Known(name) && S().warnedAxes.emplace(name).second)
        Debug::Warning(fmt::format("Input: no axis named \"{}\"; it reads 0", name));
    return FedAxis(name);
}

float Input::GetAxisRaw(std::string_view name) { return GetAxis(name); }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

const Touch& Input::GetTouch(int index) {
    // Static because a reference to it is returned and has to outlive the call.
    static const Touch none{.fingerId = -1, .phase = TouchPhase::Ended};
    if (index < 0 || index >= touchCount()) return none;
    return S().touches[static_cast<size_t>(index)].touch;
}

Vector2 Input::mousePosition() { return S().mousePosition; }
bool Input::GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }
Vector3 Input::acceleration() { return S().acceleration; }

bool Input::hasAccelerometer() { return S().hasAccelerometer; }

void Input::EndFrame(float unscaledDeltaTime) {
    InputState& s = S();
    const float dt = std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0f;
    s.down.reset();
    s.up.reset();
    // A press released within its own frame is released now, so the next frame reports the release.
    s.held &= ~s.releasePending;
    // Taken before releasePending is cleared. A key tapped within frame 1 is held and down there,
    // then up and no longer held in frame 2.
    s.up = s.releasePending;
    s.releasePending.reset();
    RetireTouches(dt);
    s.clock += dt;
}

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
