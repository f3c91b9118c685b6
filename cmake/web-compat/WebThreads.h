// Included ahead of every source in the browser build. Pages served from a plain static host get
// no threads (they need cross-origin isolation), and this C++ library has no std::jthread: a
// jthread here runs its work at once, on the caller's thread, which every user of it (work
// shared out across cores, then joined) handles as one core doing all the work.
#pragma once
#ifdef __cplusplus
#include <functional>
#include <thread>
#include <utility>

namespace std {
class jthread {
public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) : joinable_(true) {
        std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
    }
    jthread(jthread&& other) noexcept : joinable_(std::exchange(other.joinable_, false)) {}
    jthread& operator=(jthread&& other) noexcept {
        joinable_ = std::exchange(other.joinable_, false);
        return *this;
    }
    bool joinable() const noexcept { return joinable_; }
    void join() { joinable_ = false; }
    void detach() { joinable_ = false; }
    static unsigned hardware_concurrency() noexcept { return 1; }

private:
    bool joinable_ = false;
};
}  // namespace std
#endif
