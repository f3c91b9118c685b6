#pragma once
// The inner record of one tween (owned by the TweenSystem, watched by handles).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenState {
    enum class Kind { Move, Rotate, Scale, Fade, Value };
    Kind kind = Kind::Move;
    Ref<GameObject> target;
    Vector3 from;
    Vector3 to;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    /// Cycles to play; -1 plays without end. One ping-pong cycle is there and back.
    int loops = 1;
    int legsDone = 0;
    std::function<void(float)> setter;  // Value tweens
    std::function<void()> onComplete;
    bool finished = false;
};

}  // namespace engine
