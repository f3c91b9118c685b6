/*
 * Keeps two lists, delayed calls and running routines, and drives both from Tick on the scaled
 * clock in Time. Cancelling or stopping marks an entry dead and sets dirty_; Compact later erases
 * dead entries and destroys their coroutine frames. While ticking_ is above zero Compact does
 * nothing, which lets callbacks and routines add, cancel or stop freely while the lists are being
 * walked by index. The instance built last is the one that current() and RunningById reach.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scheduler* active = nullptr;
// Takes no scheduler argument, so it goes through active; without an active scheduler an id counts
// as not running.
bool RunningById(int id) { return active && active->IsRunning(id); }
}  // namespace

Scheduler::Scheduler() { active = this; }
Scheduler::~Scheduler() {
    // Clearing comes before active is reset, so destructors of coroutine locals can still reach
    // this scheduler through current().
    Clear();
    // A scheduler built after this one has already taken over active and must keep it.
    if (active == this) active = nullptr;
}
Scheduler* Scheduler::current() { return active; }

void Scheduler::Invoke(Component& owner, std::string name, std::function<void()> fn, float delay) {
    calls_.push_back({&owner, std::move(name), std::move(fn), Time::time() + static_cast<double>(delay), -1.0});
}

void Scheduler::InvokeRepeating(Component& owner, std::string name, std::function<void()> fn, float first,
                                float every) {
    calls_.push_back({&owner, std::move(name), std::move(fn), Time::time() + static_cast<double>(first),
                      std::max(0.0, static_cast<double>(every))});
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.name == name) c.dead = dirty_ = true;
    Compact();
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.dead = dirty_ = true;
    Compact();
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
    // Entries marked dead during a tick are still in calls_, so they have to be skipped here;
    // pendingCalls() does count them until Compact runs.
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.dead && c.owner == &owner && c.name == name; });
}

int Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // Ids start at 1, which leaves 0 free to mean that nothing is left running.
    if (!h) return 0;
    const int id = nextId_++;
    // Listed before its first step, so that the routine can already be found by IsRunning, Stop
    // and StopAll while that step runs.
    routines_.push_back({&owner, id, h});
    // The first step runs at once, up to the routine's first wait.
    ++ticking_;
    // With ticking_ raised, a routine that stops itself here is only marked; otherwise Compact
    // would destroy the frame that is executing. It is a counter and not a flag because Start can
    // be called from inside Tick or from another routine's first step.
    const bool finished = StepRoutine(h, &RunningById);
    --ticking_;
    // Looked up again by id because the step may have started other routines and made routines_
    // reallocate.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const Running& r) { return r.id == id; });
    if (finished && it != routines_.end() && !it->dead) {
        it->dead = dirty_ = true;
        Compact();
        return 0;
    }
    return finished ? 0 : id;
}

void Scheduler::Stop(int id) {
    for (auto& r : routines_)
        if (r.id == id) r.dead = dirty_ = true;
    Compact();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.dead = dirty_ = true;
    Compact();
}

void Scheduler::StopAllOf(const GameObject& object) {
    // Reads through the owner of each entry, dead ones included, so a component must stay alive as
    // long as it has an entry in routines_. The other stop methods compare only ids or pointers.
    for (auto& r : routines_)
        if (&r.owner->gameObject() == &object) r.dead = dirty_ = true;
    Compact();
}

bool Scheduler::IsRunning(int id) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const Running& r) { return r.id == id && !r.dead; });
}

void Scheduler::Tick() {
    ++ticking_;
    const double now = Time::time();
    // Calls added while ticking wait for the next frame; indices stay valid because
    // removal is deferred until the tick ends.
    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        // A repeating call that fell behind catches up, but never spirals.
        for (int guard = 0; guard < 16; ++guard) {
            if (calls_[i].dead || now < calls_[i].next) break;
            if (calls_[i].every < 0) {
                // Marked dead before it runs, so inside fn IsInvoking no longer sees this call,
                // and fn may schedule itself again under the same name as a new entry.
                calls_[i].dead = dirty_ = true;
                auto fn = std::move(calls_[i].fn);
                fn();
                break;
            }
            // The next due time builds on the previous one, not on now, so the rhythm doesn't
            // drift: with next 1.0, every 0.1 and now 1.35 the call runs four times and next ends
            // near 1.4. After 16 runs the rest is left to later ticks. With every 0, next lands
            // just past now, which gives one run per tick and none while game time stands still.
            calls_[i].next += calls_[i].every > 0 ? calls_[i].every : (now - calls_[i].next) + 1e-9;
            // Running a copy also keeps the function alive if fn adds calls and calls_
            // reallocates. For the same reason the entry is indexed afresh each time and not held
            // by reference.
            auto fn = calls_[i].fn;  // the call may cancel itself
            fn();
            if (calls_[i].every == 0) break;
        }
    }
    // Counted after the calls have run, so a routine started by one of them is stepped again in
    // this same tick, while one started by another routine below waits for the next.
    const std::size_t routineCount = routines_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].dead) continue;
        if (StepRoutine(routines_[i].handle, &RunningById)) routines_[i].dead = dirty_ = true;
    }
    --ticking_;
    Compact();
}

namespace {
// A routine suspended inside a nested routine owns that child's frame too.
void DestroyChain(Routine::Handle h) {
    // Children go before parents: if A waits on B and B waits on C, the frames are destroyed in
    // the order C, B, A. The child's handle must be read first, since it lives in the parent's
    // frame.
    if (!h.done() && h.promise().wait.kind == RoutineWait::Kind::Child)
        DestroyChain(Routine::Handle::from_address(h.promise().wait.child.address()));
    h.destroy();
}
}  // namespace

void Scheduler::Compact() {
    if (ticking_ > 0 || !dirty_) return;
    // Reset before anything is destroyed, so that a destructor which stops or cancels something
    // can set it again and get its own pass.
    dirty_ = false;
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
    // Destroying a coroutine frame runs destructors of its locals; collect first so that
    // nothing here touches the vector while it changes.
    std::vector<Routine::Handle> finished;
    std::erase_if(routines_, [&](const Running& r) {
        if (r.dead) finished.push_back(r.handle);
        return r.dead;
    });
    for (auto h : finished) DestroyChain(h);
}

void Scheduler::Clear() {
    ++ticking_;
    // Called from inside a tick, this only marks the entries; they are erased by the first Compact
    // that finds ticking_ back at zero.
    for (auto& r : routines_) r.dead = true;
    for (auto& c : calls_) c.dead = true;
    dirty_ = true;
    --ticking_;
    Compact();
}

}  // namespace engine
