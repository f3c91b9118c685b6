#include "engine/device/sdl/WebPage.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/FrameStats.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScreenGravity.h"
#include "engine/prefs/SqlTransaction.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

// The page's side of these calls lives in web/pre.js (Module.page).
// clang-format off
EM_JS(int, coopshot_page_flag, (const char* name), {
    var page = Module["page"];
    return page && page[UTF8ToString(name)] ? 1 : 0;
});
EM_JS(double, coopshot_page_inset, (int side), {
    var page = Module["page"];
    var insets = page && page["insets"] ? page["insets"]() : [0, 0, 0, 0];
    return (insets[side] || 0) * (window.devicePixelRatio || 1);
});
EM_JS(double, coopshot_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, coopshot_set_full_screen, (int on), {
    var page = Module["page"];
    if (page && page["setFullScreen"]) page["setFullScreen"](!!on);
});
EM_JS(int, coopshot_screen_angle, (), {
    if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
    return typeof window.orientation === "number" ? window.orientation : 0;
});
EM_JS(void, coopshot_page_call, (const char* name), {
    var page = Module["page"];
    var fn = page && page[UTF8ToString(name)];
    if (typeof fn === "function") fn();
});
// clang-format on
#endif

namespace engine::sdl {

#ifdef __EMSCRIPTEN__
namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

std::function<void()>& Ended() {
    static std::function<void()> ended;
    return ended;
}

void RunOneFrame() {
    if (!Frame()()) {
        emscripten_cancel_main_loop();
        if (Ended()) Ended()();
        coopshot_page_call("ended");
    }
}

struct Motion {
    bool seen = false;
    Vector3 gravity;
};
Motion motion;

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    // Not supportedFields: this toolchain's event filler never sets it (it stays 0), so every
    // reading was dropped. A reading without gravity arrives as not-a-number instead.
    const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY,
                 z = e->accelerationIncludingGravityZ;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    // Along the device's own edges, whichever way the phone is held: turned to the screen here.
    if (!motion.seen) InputFeed::SetAccelerometer(true);
    motion.seen = true;
    InputFeed::SetAcceleration(
        ScreenGravity({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, coopshot_screen_angle()));
    return 0;
}

}  // namespace

void WebPage::RunFrames(std::function<bool()> frame, std::function<void()> ended) {
    Frame() = std::move(frame);
    Ended() = std::move(ended);
    // 0: at the browser's own rate (requestAnimationFrame); true: main's frame stays alive.
    emscripten_set_main_loop(RunOneFrame, 0, true);
}

bool WebPage::IsTouchDevice() { return coopshot_page_flag("touch") != 0; }

bool WebPage::StorageAvailable() { return coopshot_page_flag("storage") != 0; }

Rect WebPage::SafeArea(int w, int h) {
    const auto left = static_cast<float>(coopshot_page_inset(0)), top = static_cast<float>(coopshot_page_inset(1));
    const auto right = static_cast<float>(coopshot_page_inset(2)), bottom = static_cast<float>(coopshot_page_inset(3));
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Insets that leave less than half the screen are a page fault, not a notch.
    if (left + right > fw / 2 || top + bottom > fh / 2) return {0, 0, fw, fh};
    return {left, bottom, fw - left - right, fh - top - bottom};
}

float WebPage::Dpi() { return static_cast<float>(96.0 * coopshot_pixel_ratio()); }

void WebPage::SetFullScreen(bool on) { coopshot_set_full_screen(on ? 1 : 0); }

bool WebPage::IsFullScreen() { return coopshot_page_flag("fullScreen") != 0; }

void WebPage::StartMotion() {
    // The page saw the sensor report before the game started.
    if (coopshot_page_flag("motion")) {
        motion.seen = true;
        InputFeed::SetAccelerometer(true);
    }
    emscripten_set_devicemotion_callback(nullptr, 0, OnMotion);
}

void WebPage::KeepSaves() {
    SqlTransaction::SetAfterCommit([] { coopshot_page_call("saved"); });
}

void WebPage::FirstFrameShown() {
    std::puts("coopshot: first frame");
    coopshot_page_call("firstFrame");
}

#else

void WebPage::RunFrames(std::function<bool()> frame, std::function<void()>) {
    while (frame()) {}
}
bool WebPage::IsTouchDevice() { return false; }
bool WebPage::StorageAvailable() { return true; }
Rect WebPage::SafeArea(int w, int h) { return {0, 0, static_cast<float>(w), static_cast<float>(h)}; }
float WebPage::Dpi() { return 96; }
void WebPage::SetFullScreen(bool) {}
bool WebPage::IsFullScreen() { return false; }
void WebPage::StartMotion() {}
void WebPage::KeepSaves() {}
void WebPage::FirstFrameShown() {}

#endif

}  // namespace engine::sdl

#ifdef __EMSCRIPTEN__
// Called by the page (and the browser test and benchmark): the frame figures so far, one JSON
// line per scene, on the console; then they start afresh.
extern "C" EMSCRIPTEN_KEEPALIVE void coopshot_print_frame_stats() {
    for (const std::string& line : engine::FrameStats::Instance().JsonLines())
        std::printf("coopshot stats: %s\n", line.c_str());
    std::fflush(stdout);
    engine::FrameStats::Instance().Reset();
}
#endif
