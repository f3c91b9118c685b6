#pragma once
// Ends the program cleanly on SIGTERM, SIGINT, SIGHUP (the terminal closed) or SIGQUIT, even
// while a frame is stuck.
//
// The signals are blocked in every thread and taken by a watcher thread of their own, so no
// game code ever runs inside a signal handler. The first signal sets Requested(): the frame
// loop ends after the current frame and the program saves and exits as after any quit, then
// calls Finished(). A frame that does not end within the grace time (a long load, a render
// that never returns) cannot be waited for: the watcher then runs the emergency save itself
// and ends the process with 128 + the signal number. A second signal cuts the wait short.
#include <chrono>
#include <csignal>
#include <functional>

namespace engine {

class QuitSignal final {
public:
    QuitSignal() = delete;

    /// The signals taken over: each ends the run as a quit does.
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

    /// Takes over the signals above. Call it before any other thread starts (threads started
    /// later inherit the blocked signals). `emergencySave` runs on the watcher thread; it must
    /// be safe to call there while the game thread is somewhere inside a frame.
    static void Install(std::function<void()> emergencySave,
                        std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
    /// A signal asked the program to end.
    static bool Requested();
    /// The signal received (one of kSignals), 0 when none.
    static int Signal();
    /// The program has saved and is ending by itself: the watcher stands down.
    static void Finished();
};

}  // namespace engine
