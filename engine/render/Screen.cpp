/*
 * Keeps one process-wide record of the display, holding two sizes: the one the game sees and the
 * device's own. Normally SetSize writes both; while a size is held it updates only the device's,
 * and releasing the hold copies that one back.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    int width = 1920;
    int height = 1080;
    bool safeAreaSet = false;
    Rect safeArea{};
    float dpi = 96;
    int sleepTimeout = Screen::SystemSetting;
    bool fullScreen = false;
    bool held = false;
    int deviceWidth = 1920;
    int deviceHeight = 1080;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

Rect Screen::safeArea() {
    const State& s = state();
    // During a hold the reported area is bypassed but kept, so it applies again after ReleaseSize.
    // Holding 1280x720 gives {0, 0, 1280, 720}.
    if (!s.safeAreaSet || s.held) return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safeArea;
}

float Screen::dpi() { return state().dpi; }
int Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { state().sleepTimeout = timeout; }
bool Screen::fullScreen() { return state().fullScreen; }
void Screen::SetFullScreen(bool on) { state().fullScreen = on; }

void Screen::SetSize(int w, int h) {
    State& s = state();
    // A zero-sized window (minimised) would make every conversion divide by zero.
    s.deviceWidth = std::max(1, w);
    s.deviceHeight = std::max(1, h);
    // The device size is already recorded here, so a resize during a hold is not lost: hold
    // 1280x720, resize to 1600x900, release, and the screen is 1600x900.
    if (s.held) return;
    s.width = s.deviceWidth;
    s.height = s.deviceHeight;
}

void Screen::HoldSize(int w, int h) {
    State& s = state();
    s.held = true;
    s.width = std::max(1, w);
    s.height = std::max(1, h);
}

void Screen::ReleaseSize() {
    State& s = state();
    s.held = false;
    s.width = s.deviceWidth;
    s.height = s.deviceHeight;
}

bool Screen::sizeHeld() { return state().held; }
int Screen::deviceWidth() { return state().deviceWidth; }
int Screen::deviceHeight() { return state().deviceHeight; }

void Screen::SetSafeArea(Rect area) {
    State& s = state();
    s.safeArea = area;
    s.safeAreaSet = true;
}

// Zero, negative and NaN values all fail the comparison and become 96.
void Screen::SetDpi(float dpi) { state().dpi = dpi > 0 ? dpi : 96; }

void Screen::Reset() { state() = State{}; }

}  // namespace engine
