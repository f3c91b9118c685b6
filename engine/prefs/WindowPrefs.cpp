/*
 * Turns the stored width, height and full-screen numbers into the shape a window opens with, and
 * writes them back through PlayerPrefs. Size and full-screen state are judged separately, so a
 * damaged size does not discard a good full-screen value. The same range test guards both reading
 * and storing a size.
 */
#include "engine/prefs/WindowPrefs.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullScreen = "FullScreen";

// Both ends of the range count as usable: 160x120 and 16384x16384 pass, 159x120 does not.
bool Usable(int w, int h) {
    return w >= WindowPrefs::kMinWidth && h >= WindowPrefs::kMinHeight && w <= WindowPrefs::kMaxSide &&
           h <= WindowPrefs::kMaxSide;
}

// A value stored under the key with another type reads as `bad`, like a value out of range.
constexpr int kBad = -1;

}  // namespace

WindowShape WindowPrefs::Choose(const WindowShape& fallback, int screenWidth, int screenHeight) {
    WindowShape shape = fallback;
    // Presence is asked separately from the value so that the warning can tell a missing key from
    // a damaged one.
    const bool hasW = PlayerPrefs::HasKey(kWidth), hasH = PlayerPrefs::HasKey(kHeight);
    if (hasW || hasH) {
        const int w = PlayerPrefs::GetInt(kWidth, kBad), h = PlayerPrefs::GetInt(kHeight, kBad);
        // The two sides are used as a pair: a stored width without a height is refused rather than
        // mixed with the fallback's height.
        if (!hasW || !hasH || !Usable(w, h)) {
            Debug::Warning(fmt::format(
                "preferences: the stored window size ({}: {}, {}: {}) is damaged (expected whole numbers from {}x{} "
                "to {}x{}); the window opens at {}x{}",
                kWidth, hasW ? std::to_string(w) : "missing", kHeight, hasH ? std::to_string(h) : "missing", kMinWidth,
                kMinHeight, kMaxSide, kMaxSide, fallback.width, fallback.height));
        } else if (screenWidth > 0 && screenHeight > 0 && (w > screenWidth || h > screenHeight)) {
            // Either side being too large is enough: 1000x1200 on a 1920x1080 screen gives the
            // fallback size. The stored numbers are left as they are.
            Debug::Log(
                fmt::format("The stored window size {}x{} is larger than the screen ({}x{}); the window "
                            "opens at {}x{}",
                            w, h, screenWidth, screenHeight, fallback.width, fallback.height));
        } else {
            shape.width = w;
            shape.height = h;
        }
    }
    if (PlayerPrefs::HasKey(kFullScreen)) {
        const int on = PlayerPrefs::GetInt(kFullScreen, kBad);
        if (on == 0 || on == 1)
            shape.fullScreen = on == 1;
        else
            Debug::Warning(
                fmt::format("preferences: the stored {} value is damaged (expected 0 or 1); the window "
                            "opens {}",
                            kFullScreen, fallback.fullScreen ? "full screen" : "in a window"));
    }
    return shape;
}

void WindowPrefs::StoreSize(int width, int height) {
    // Returning before the first write leaves the previously stored pair untouched.
    if (!Usable(width, height)) return;
    PlayerPrefs::SetInt(kWidth, width);
    PlayerPrefs::SetInt(kHeight, height);
}

void WindowPrefs::StoreFullScreen(bool on) { PlayerPrefs::SetInt(kFullScreen, on ? 1 : 0); }

// Tests only that the key exists, so it is also true for a value that Choose would reject.
bool WindowPrefs::HasFullScreen() { return PlayerPrefs::HasKey(kFullScreen); }

}  // namespace engine
