#pragma once
// Moves, turns, scales or fades an object over a time on game time (a time scale of 0
// freezes every tween). An object has at most one tween of each kind: a new move (or turn,
// scale, fade) replaces the running one. Tweens on destroyed objects end silently.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;

class Tween final {
public:
    /// Local Euler angles to `euler`.
    static TweenHandle RotateTo(GameObject& go, Vector3 euler, float seconds, Ease ease = Ease::Linear,
                                LoopType loop = LoopType::None, int loops = -1);
    static TweenHandle RotateBy(GameObject& go, Vector3 delta, float seconds, Ease ease = Ease::Linear,
                                LoopType loop = LoopType::None, int loops = -1);
    /// World position to `position`.
    static TweenHandle MoveTo(GameObject& go, Vector3 position, float seconds, Ease ease = Ease::Linear,
                              LoopType loop = LoopType::None, int loops = -1);
    static TweenHandle MoveBy(GameObject& go, Vector3 offset, float seconds, Ease ease = Ease::Linear,
                              LoopType loop = LoopType::None, int loops = -1);
    /// Local scale to `scale`.
    static TweenHandle ScaleTo(GameObject& go, Vector3 scale, float seconds, Ease ease = Ease::Linear,
                               LoopType loop = LoopType::None, int loops = -1);
    /// The colour alpha of every fadeable component on the object (sprite, UI image, text).
    static TweenHandle FadeTo(GameObject& go, float alpha, float seconds, Ease ease = Ease::Linear,
                              LoopType loop = LoopType::None, int loops = -1);
    /// Any value from `from` to `to`, handed to `setter` each frame while `owner` lives.
    static TweenHandle Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> setter,
                             Ease ease = Ease::Linear, LoopType loop = LoopType::None, int loops = -1);

    /// Stops every tween on the object (no completion callbacks).
    static void Kill(GameObject& go);
    static void KillAll();
    static bool IsTweening(const GameObject& go);
};

}  // namespace engine
