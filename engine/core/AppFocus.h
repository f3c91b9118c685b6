#pragma once
// Whether the player is looking at the game: the device reports when its window loses the
// keyboard focus or is minimised, and when it comes back. Play screens listen and pause;
// nothing resumes by itself, so the player comes back to a pause menu, not a lost level.
#include "engine/core/Event.h"

namespace engine {

class AppFocus final {
public:
    AppFocus() = delete;

    /// Raised once when the window goes away (focus lost or minimised), not again until it is back.
    static Event<>& lost();
    /// Raised once when the window has the focus again.
    static Event<>& gained();
    static bool hasFocus();

    // Device side (the SDL window's events; the headless device's scripted ones).
    static void ReportLost();
    static void ReportGained();
    /// Focused, with no listeners (a fresh run; tests).
    static void Reset();
};

}  // namespace engine
