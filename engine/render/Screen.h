#pragma once
// The display the game draws on: its size in pixels, the safe area, sleep and full-screen
// settings. The device layer writes the size and safe area; everything else reads them.
#include "engine/core/Math.h"

namespace engine {

class Screen final {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width();
    static int height();
    /// The part of the screen free of notches and system bars, in pixels, origin bottom left.
    /// Follows the screen size until the device reports one of its own.
    static Rect safeArea();
    static float dpi();
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    static bool fullScreen();
    static void SetFullScreen(bool on);

    /// While held, the screen keeps this size whatever the device's (a recorded run plays in the
    /// shape it was recorded in); the device fits it into its own, centred, with bands at the
    /// sides or above and below. The safe area is then the whole held screen.
    static void HoldSize(int w, int h);
    static void ReleaseSize();
    static bool sizeHeld();
    /// The device's own size, held or not.
    static int deviceWidth();
    static int deviceHeight();

    // Device side.
    static void SetSize(int w, int h);
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);
    /// Back to a 1920x1080 screen without cut-outs (tests).
    static void Reset();
};

}  // namespace engine
