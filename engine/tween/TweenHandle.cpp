/*
 * Reaches a tween through a weak pointer, so a handle outliving its tween does nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenState.h"

namespace engine {

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto s = state_.lock(); s && !s->finished) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto s = state_.lock(); s && !s->finished) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

void TweenHandle::Kill() {
    // Only marks the record; the system drops it from its list later.
    if (auto s = state_.lock()) s->finished = true;
}

bool TweenHandle::isActive() const {
    auto s = state_.lock();
    return s && !s->finished;
}

}  // namespace engine
