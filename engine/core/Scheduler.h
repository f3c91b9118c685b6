#pragma once
// Delayed and repeating calls keyed by name, and running routines, all on scaled game time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

class Scheduler final {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& owner, std::string name, std::function<void()> fn, float delay);
    /// Calls fn first after `first` seconds, then every `every` seconds (every <= 0: once per frame).
    void InvokeRepeating(Component& owner, std::string name, std::function<void()> fn, float first, float every);
    /// Cancels the owner's pending calls of that name only.
    void CancelInvoke(const Component& owner, const std::string& name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    /// Runs the routine up to its first wait; returns its id (0 if it finished at once).
    int Start(Component& owner, Routine routine);
    void Stop(int id);
    void StopAll(const Component& owner);
    /// Stops the routines of every component of this object (it was deactivated or destroyed).
    void StopAllOf(const GameObject& object);
    bool IsRunning(int id) const;

    /// Due calls, then routines whose wait is over. Called once per frame.
    void Tick();
    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t runningRoutines() const { return routines_.size(); }
    void Clear();

    static Scheduler* current();

private:
    struct Call {
        Component* owner;
        std::string name;
        std::function<void()> fn;
        double next;
        double every;  // < 0: once
        bool dead = false;
    };
    struct Running {
        Component* owner;
        int id;
        Routine::Handle handle;
        bool dead = false;
    };
    void Compact();

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    int nextId_ = 1;
    int ticking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
