#pragma once
// A caller's hold on a running tween: add a completion callback, or stop it.
#include <functional>
#include <memory>

namespace engine {

struct TweenState;

class TweenHandle final {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    /// Called once when the tween plays to its end (never for endless loops, kills or
    /// tweens whose object was destroyed).
    TweenHandle& OnComplete(std::function<void()> fn);
    /// Waits this many seconds of game time before the tween starts moving.
    TweenHandle& SetDelay(float seconds);
    /// Stops the tween where it is, without its completion callback.
    void Kill();
    bool isActive() const;

private:
    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
