#pragma once
// A play screen's link to the window focus: while it listens, the window going away (focus
// lost, minimised) calls the screen's own pause. Coming back resumes nothing; the player does.
// A copy of the owning component listens afresh (or not at all until told to).
#include <functional>

namespace game {

class FocusPause final {
public:
    FocusPause() = default;
    FocusPause(const FocusPause&) {}
    FocusPause& operator=(const FocusPause&) { return *this; }
    ~FocusPause();

    /// `pause` runs each time the window goes away, until Stop.
    void Listen(std::function<void()> pause);
    void Stop();
    bool listening() const { return handle_ != 0; }

private:
    int handle_ = 0;
};

}  // namespace game
