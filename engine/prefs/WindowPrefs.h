#pragma once
// The window's size and full-screen state, remembered between runs in the preferences store
// ("WindowWidth", "WindowHeight", "FullScreen"). The device stores what the player does (a
// resize, F11, the settings switch) and asks here what to open with next time.
#include <string>

namespace engine {

struct WindowShape {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
};

class WindowPrefs final {
public:
    WindowPrefs() = delete;

    static constexpr int kMinWidth = 160, kMinHeight = 120, kMaxSide = 16384;

    /// What to open with: the stored size and state where they are usable, `fallback` where not.
    /// A stored size larger than the screen (`screenWidth` x `screenHeight`; 0 when unknown)
    /// or a damaged value gives the fallback and one log line saying why.
    static WindowShape Choose(const WindowShape& fallback, int screenWidth, int screenHeight);

    /// A windowed size the player gave the window (ignored when outside the usable range).
    static void StoreSize(int width, int height);
    static void StoreFullScreen(bool on);
    /// Whether a full-screen state has been stored.
    static bool HasFullScreen();
};

}  // namespace engine
