#pragma once
// Easing curves for tweens and animated moves: each maps progress 0..1 to 0..1 (some
// overshoot on the way).

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, OutBounce };

enum class LoopType {
    None,      // play once
    Loop,      // jump back to the start and play again
    PingPong,  // play forward, then back to the start; one cycle is there and back
};

/// The eased value of progress t (clamped to 0..1).
float EaseValue(Ease ease, float t);

}  // namespace engine
