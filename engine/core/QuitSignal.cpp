/*
 * Hands the quit signals to a detached watcher thread, which shares one State with the rest of the
 * program. Install fills the State before it starts Watch; from then on the two sides talk only
 * through the two atomics. Before Install, the queries report no signal and Finished does nothing.
 */
#include "engine/core/QuitSignal.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The plain members are written before the watcher starts and not changed afterwards, so only the
// first two need to be atomic.
struct State {
    std::atomic<int> signal{0};
    std::atomic<bool> finished{false};
    std::function<void()> emergencySave;
    std::chrono::milliseconds grace{0};
    sigset_t set{};
};

// Never freed: the watcher may still read it while the program's statics are destroyed.
State* state = nullptr;

const char* Name(int sig) {
    switch (sig) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        case SIGQUIT: return "SIGQUIT";
        default: return "a signal";
    }
}

// Waits up to `left` for another of the signals; true when one came.
bool AnotherSignalWithin(std::chrono::milliseconds left) {
    // Waiting in slices of 50 ms lets Watch look at `finished` between them instead of sleeping
    // through the whole grace time.
    const timespec slice{0, 50 * 1000 * 1000};
    timespec wait = slice;
    if (left < std::chrono::milliseconds(50)) wait = {0, static_cast<long>(left.count()) * 1000 * 1000};
    return sigtimedwait(&state->set, nullptr, &wait) > 0;
}

void Watch() {
    int sig = 0;
    while (sigwait(&state->set, &sig) != 0) {}
    state->signal.store(sig);
    const auto deadline = std::chrono::steady_clock::now() + state->grace;
    for (;;) {
        if (state->finished.load()) return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (AnotherSignalWithin(left)) break;
    }
    // Finished() may have been called during the last slice, and then the save must not run a
    // second time.
    if (state->finished.load()) return;
    Debug::Warning(fmt::format("Stopped by {} in the middle of a frame; saving what can be saved", Name(sig)));
    if (state->emergencySave) state->emergencySave();
    // Leaves without running static destructors, which other threads may still depend on. SIGTERM,
    // number 15, gives exit code 143.
    std::_Exit(128 + sig);
}

}  // namespace

void QuitSignal::Install(std::function<void()> emergencySave, std::chrono::milliseconds grace) {
    if (state) return;
    state = new State();
    state->emergencySave = std::move(emergencySave);
    state->grace = grace;
    sigemptyset(&state->set);
    for (int sig : QuitSignal::kSignals) sigaddset(&state->set, sig);
    // Must come before the thread starts, so that the watcher inherits the mask; sigwait needs its
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &state->set, nullptr);
    std::thread(Watch).detach();
}

bool QuitSignal::Requested() { return state && state->signal.load() != 0; }

int QuitSignal::Signal() { return state ? state->signal.load() : 0; }

void QuitSignal::Finished() {
    if (state) state->finished.store(true);
}

}  // namespace engine
