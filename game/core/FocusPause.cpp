/*
 * Holds at most one subscription to the focus-lost event, released by Stop or on destruction.
 */
#include "game/core/FocusPause.h"

#include <utility>

#include "engine/core/AppFocus.h"

namespace game {

FocusPause::~FocusPause() { Stop(); }

void FocusPause::Listen(std::function<void()> pause) {
    // Without this, a second Listen would overwrite the handle and leave the first callback
    // subscribed for good.
    Stop();
    handle_ = engine::AppFocus::lost().Subscribe(std::move(pause));
}

void FocusPause::Stop() {
    if (handle_ != 0) engine::AppFocus::lost().Unsubscribe(handle_);
    handle_ = 0;
}

}  // namespace game
