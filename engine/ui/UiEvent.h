#pragma once
// A list of callbacks a UI element raises (a button's click, a slider's change).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent final {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    /// Calls every listener in the order added. A listener may add or clear listeners; the
    /// ones present when the event was raised are the ones called.
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& fn : snapshot) fn(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
