#pragma once
// The live input while a replay is watched: the devices' reports come here instead of the game.
// Space, P, Pause, a click, a tap or the pad's A or Start pause and go on; Tab, F, the right
// arrow or the pad's X or right shoulder go through x1, x2 and x4 (1, 2 and 4 pick one);
// Escape, Backspace or the pad's B or Back leave. Losing the window's focus pauses.

#include "engine/input/InputEvent.h"

namespace game::replay {

class WatchControls final : public engine::InputListener {
public:
    void OnInput(const engine::InputEvent& event) override;
    /// Applies the reports since the last frame (called once per shown frame).
    void TakeFrame();

    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    bool leaveAsked() const { return leave_; }
    void SetSpeed(int speed);
    void AskLeave() { leave_ = true; }

private:
    bool paused_ = false;
    int speed_ = 1;
    bool leave_ = false;
    // Asked since the last frame.
    int togglePause_ = 0, nextSpeed_ = 0, pickSpeed_ = 0;
    bool pause_ = false, leaveNow_ = false;
};

}  // namespace game::replay
