#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the scheduler.
//
//   Routine Countdown() {
//       co_await WaitForSeconds(1);   // scaled game time: stands still while paused
//       co_await NextFrame();
//       co_await OtherRoutine();      // runs another routine to its end first
//   }
//   StartCoroutine(Countdown());
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

/// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Until, Child, Other };
    Kind kind = Kind::None;
    double until = 0;                 // Seconds: scaled time to resume at
    int frame = 0;                    // Frame: resume in a later frame than this
    std::function<bool()> predicate;  // Until
    std::coroutine_handle<> child;    // Child: a nested routine run to completion first
    int other = 0;                    // Other: id of a routine this one waits for
};

class Routine final {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over (to the scheduler or to an awaiting parent).
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Advances a routine (and its nested children) as far as its waits allow.
/// Returns true when the routine has finished.
bool StepRoutine(Routine::Handle h, bool (*isRunning)(int id));

/// Waits the given number of seconds of scaled game time.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame (from the next on) in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits for a routine started elsewhere (by its id from StartCoroutine) to finish or be stopped.
struct WaitForRoutine {
    int id;
    explicit WaitForRoutine(int routineId) : id(routineId) {}
    bool await_ready() const noexcept { return id == 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
