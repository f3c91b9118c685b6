#pragma once
// Plays a recorded run back: puts the engine's state back as the run found it, then each frame
// hands the game that frame's recorded input and runs it with the recorded step.
#include "engine/replay/Replay.h"

namespace engine {

class Engine;

class ReplayPlayer final {
public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

    const Replay& replay() const { return replay_; }
    /// The clocks, the fixed-step phase, the input and the players' actions as the run began.
    /// Call just before the run's scene is built (the screen size is the caller's).
    void RestoreStart(Engine& engine) const;
    /// Feeds the next frame's input and runs the frame; false when every frame has run.
    bool Step(Engine& engine);
    /// Feeds the next frame's input only, and answers its step (the caller runs the frame).
    double FeedNext();
    bool finished() const { return next_ >= replay_.frames.size(); }
    int frame() const { return static_cast<int>(next_); }
    int frameCount() const { return static_cast<int>(replay_.frames.size()); }

private:
    Replay replay_;
    std::size_t next_ = 0;
};

}  // namespace engine
