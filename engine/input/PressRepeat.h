#pragma once
// How a menu hears a few directions (or any small set of buttons, as bits): every new press
// counts at once, however soon it follows the last one, and only a direction held down counts
// again, once every `interval` seconds while it stays down.
namespace engine {

class PressRepeat final {
public:
    explicit PressRepeat(float interval) : interval_(interval) {}

    /// `held`: the bits down now; `pressed`: the bits that went down since the last step (a tap
    /// shorter than a frame is pressed without being held). Returns the bits that count now.
    unsigned Step(unsigned held, unsigned pressed, float now);
    /// Forgets what was held (a screen that stops listening for a while starts afresh).
    void Reset() { held_ = 0; }

private:
    float interval_;
    unsigned held_ = 0;
    float nextAt_ = 0;
};

}  // namespace engine
