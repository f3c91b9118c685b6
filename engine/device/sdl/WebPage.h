#pragma once
// The page the game runs in when built for the browser (web/index.html): the frame loop the
// browser drives, what the page knows of the device (touch phone, safe-area insets, storage,
// motion sensor) and the saves written through to the browser's storage. Built for the
// desktop, each call answers as a desktop window would, so callers need no build switches.
#include <functional>

#include "engine/core/Math.h"

namespace engine::sdl {

class WebPage final {
public:
    WebPage() = delete;

    /// Whether this is the browser build.
    static constexpr bool kInBrowser =
#ifdef __EMSCRIPTEN__
        true;
#else
        false;
#endif

    /// Runs `frame` once per frame until it returns false. On the desktop this is a plain loop
    /// and returns afterwards. In the browser each call is one animation frame the browser asks
    /// for, and this never returns: the caller's locals stay alive for every later frame, and
    /// `ended` runs once the frames stop, in place of the caller's code after the call.
    static void RunFrames(std::function<bool()> frame, std::function<void()> ended = {});

    /// A phone or tablet held in the hand: a touch screen as the main pointer.
    static bool IsTouchDevice();
    /// Whether the page could open the browser's persistent storage for the saves.
    static bool StorageAvailable();
    /// The part of a w x h pixel screen free of notches and rounded corners (origin bottom left),
    /// from the browser's safe-area insets.
    static Rect SafeArea(int w, int h);
    /// Device pixels per inch as the page counts them: 96 for each CSS pixel's worth of device
    /// pixels (a phone at pixel density 3 draws 288 a CSS inch); 96 outside a browser.
    static float Dpi();
    /// Listens to the device's motion sensor; once it reports, the device counts as having an
    /// accelerometer and its readings reach the input each frame.
    static void StartMotion();
    /// The page in full screen (the browser's own, from a gesture a moment ago).
    static void SetFullScreen(bool on);
    static bool IsFullScreen();
    /// Writes committed saves through to the browser's storage.
    static void KeepSaves();
    /// The first frame is on screen: the page takes its loading screen away.
    static void FirstFrameShown();
};

}  // namespace engine::sdl
