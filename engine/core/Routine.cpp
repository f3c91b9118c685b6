/*
 * Suspends coroutines on a wait condition and resumes them once it is met. Each await_suspend
 * records what it waits for in the awaiting promise, and StepRoutine later tests that record and
 * resumes the routine. A nested routine hangs off its parent's record, so stepping the outermost
 * handle reaches the innermost one.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
bool WaitSatisfied(RoutineWait& w, bool (*isRunning)(int)) {
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Seconds: return Time::time() >= w.until;
        case RoutineWait::Kind::Frame: return Time::frameCount() > w.frame;
        // The frame test comes first, so the predicate isn't called in the frame that set the
        // wait. An empty predicate counts as unmet instead of being called, which would throw.
        case RoutineWait::Kind::Until: return w.frame < Time::frameCount() && w.predicate && w.predicate();
        case RoutineWait::Kind::Other: return !isRunning(w.other);
        case RoutineWait::Kind::Child: return false;
    }
    return true;
}
}  // namespace

bool Routine::await_suspend(Handle parent) {
    // Release keeps the awaited Routine's destructor from destroying the coroutine; from here on
    // it is destroyed by hand, below or in StepRoutine.
    Handle child = Release();
    child.resume();  // a nested routine starts at once, like one started directly
    if (child.done()) {
        child.destroy();
        // Returning false resumes the parent at once, without a suspension.
        return false;
    }
    parent.promise().wait = RoutineWait{.kind = RoutineWait::Kind::Child, .child = child};
    return true;
}

bool StepRoutine(Routine::Handle h, bool (*isRunning)(int)) {
    for (;;) {
        if (h.done()) return true;
        RoutineWait& w = h.promise().wait;
        if (w.kind == RoutineWait::Kind::Child) {
            auto child = Routine::Handle::from_address(w.child.address());
            if (!StepRoutine(child, isRunning)) return false;
            child.destroy();
            w = RoutineWait{};
        } else if (!WaitSatisfied(w, isRunning)) {
            return false;
        }
        // Clear before resuming, because the resumed body writes its next wait into this same
        // record.
        w = RoutineWait{};
        h.resume();
        // A fresh wait set by this resume is never satisfied in the same pass (it
        // waits at least for a later frame or a later time), so the loop ends there.
        if (h.done()) return true;
        if (h.promise().wait.kind != RoutineWait::Kind::Child) return false;
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait =
        RoutineWait{.kind = RoutineWait::Kind::Seconds, .until = Time::time() + static_cast<double>(seconds)};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{.kind = RoutineWait::Kind::Frame, .frame = Time::frameCount()};
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().wait =
        RoutineWait{.kind = RoutineWait::Kind::Until, .frame = Time::frameCount(), .predicate = predicate};
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{.kind = RoutineWait::Kind::Other, .other = id};
}

}  // namespace engine
