#pragma once
// A list of handlers called in subscription order (input events, scene changes). Subscribing returns a handle that
// unsubscribes; handlers may subscribe or unsubscribe (themselves or others) while being called.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event final {
public:
    using Handler = std::function<void(Args...)>;
    /// 0 is never a valid handle, so a default-initialised handle unsubscribes nothing.
    using Handle = int;

    Handle Subscribe(Handler handler) {
        const Handle h = ++lastHandle_;
        handlers_.push_back({h, std::move(handler)});
        return h;
    }

    /// Unknown or already removed handles are ignored.
    void Unsubscribe(Handle handle) {
        std::erase_if(handlers_, [handle](const Entry& e) { return e.handle == handle; });
    }

    bool IsSubscribed(Handle handle) const {
        for (const Entry& e : handlers_)
            if (e.handle == handle) return true;
        return false;
    }

    int subscriberCount() const { return static_cast<int>(handlers_.size()); }

    void Invoke(Args... args) {
        // Call a snapshot: a handler subscribed during the call waits for the next one, and one
        // removed during the call is skipped.
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot)
            if (IsSubscribed(e.handle)) e.handler(args...);
    }

    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        Handle handle;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Handle lastHandle_ = 0;
};

}  // namespace engine
