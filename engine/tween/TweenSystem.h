#pragma once
// Advances every tween after LateUpdate, on game time.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenState.h"

namespace engine {

class TweenSystem final : public EngineSystem {
public:
    /// The running engine's tween system, added to it on first use; null without an engine.
    static TweenSystem* Get();

    /// Starts a tween; a running one of the same kind on the same object is replaced.
    std::shared_ptr<TweenState> Start(TweenState state);
    void Kill(const GameObject& go);
    void KillAll();
    bool IsTweening(const GameObject& go) const;
    /// Advances every tween by dt seconds (LateFrame does this with the frame's game time).
    void Advance(float dt);
    std::size_t count() const { return tweens_.size(); }

    void LateFrame() override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
