#pragma once
// Records a run at the one place all input passes, the input feed: from Begin, each frame's step
// and every report that reached the game in it. Add it to the engine after the standard systems
// (it closes a frame after the input has closed it).
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/replay/Replay.h"

namespace engine {

class ReplayRecorder final : public EngineSystem, public InputListener {
public:
    ReplayRecorder();
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Starts a recording from the engine's state as it stands (inside a frame, or between two);
    /// a recording under way is dropped.
    void Begin(ReplayHeader header);
    bool recording() const { return replay_.has_value(); }
    int frames() const { return recording() ? static_cast<int>(replay_->frames.size()) : 0; }
    /// The recording's header, to complete what was not known at its start; null when idle.
    ReplayHeader* header() { return recording() ? &replay_->header : nullptr; }
    /// Ends the recording with the game's result: the frames so far, and the one under way when
    /// it ends inside a frame (its input is all in). Empty when nothing was being recorded.
    std::optional<Replay> Finish(ReplayFields result);
    void Cancel();

    void BeginFrame() override { inFrame_ = true; }
    void EndFrame() override;
    void OnInput(const InputEvent& event) override;

private:
    std::optional<Replay> replay_;
    ReplayFrame pending_;
    // Pads connected or let go inside a frame, after its input was taken: they count from the next.
    std::vector<InputEvent> late_;
    bool inFrame_ = false;
    // Begin came inside a frame: that frame is the start, not the first recorded one.
    bool skipFrame_ = false;
};

/// Captures the engine's state the way a recording starts from it (the recorder's own).
ReplayStart CaptureReplayStart(bool insideFrame);

}  // namespace engine
