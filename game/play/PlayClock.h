#pragma once
// A play's clock: when play started (level time), how long it has run, and that as the
// minutes and seconds the HUD shows.
namespace game {

struct PlayClock {
    /// Level time (seconds since the scene loaded) at which the clock starts.
    float startTime = 0;
    /// Seconds of play so far.
    float elapsed = 0;
    float minutes = 0, seconds = 0;

    /// Sets the play's time to `playSeconds`, with its whole minutes and seconds.
    void Set(float playSeconds);
};

}  // namespace game
