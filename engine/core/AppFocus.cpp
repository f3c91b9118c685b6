/*
 * Keeps one process-wide focus flag and raises an event only when a report changes it.
 */
#include "engine/core/AppFocus.h"

namespace engine {
namespace {

struct FocusState {
    Event<> lost, gained;
    bool focused = true;
};

FocusState& State() {
    static FocusState state;
    return state;
}

}  // namespace

Event<>& AppFocus::lost() { return State().lost; }
Event<>& AppFocus::gained() { return State().gained; }
bool AppFocus::hasFocus() { return State().focused; }

void AppFocus::ReportLost() {
    // Focus loss and minimising often come together: one pause is enough.
    if (!State().focused) return;
    // Set before the event, so listeners calling hasFocus see the new value and a repeated report
    // from inside one is ignored.
    State().focused = false;
    State().lost.Invoke();
}

void AppFocus::ReportGained() {
    if (State().focused) return;
    State().focused = true;
    State().gained.Invoke();
}

void AppFocus::Reset() {
    State().lost.Clear();
    State().gained.Clear();
    State().focused = true;
}

}  // namespace engine
