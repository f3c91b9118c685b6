/*
 * Turns live input into a Replay: Begin snapshots the engine, OnInput gathers reports into
 * pending_, EndFrame moves pending_ into the frame list with that frame's step, and Finish hands
 * the recording out. inFrame_ is kept up to date even while idle, because Begin, Finish and
 * OnInput act differently inside a frame and between two.
 */
#include "engine/replay/ReplayRecorder.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Keys come out in ascending order, so equal key states give equal vectors when two ReplayStart
// values are compared.
std::vector<int> Keys(const std::bitset<kKeyCodeCount>& bits) {
    std::vector<int> keys;
    for (int k = 0; k < kKeyCodeCount; ++k)
        if (bits.test(static_cast<std::size_t>(k))) keys.push_back(k);
    return keys;
}

}  // namespace

ReplayStart CaptureReplayStart(bool insideFrame) {
    ReplayStart s;
    s.clocks = Time::Save();
    if (Engine* e = Engine::TryInstance()) s.fixedAccumulator = e->fixedAccumulator();
    s.screenWidth = Screen::width();
    s.screenHeight = Screen::height();
    const InputState& in = InputState::Get();
    s.held = Keys(in.held);
    s.down = Keys(in.down);
    s.up = Keys(in.up);
    s.releasePending = Keys(in.releasePending);
    s.mouse = in.mousePosition;
    // The "{}" format gives the shortest text that reads back to the same number, so 0.1 is kept
    // as "0.1" and the player parses it back exactly.
    for (const auto& [name, value] : in.axes) s.axes.emplace_back(name, fmt::format("{}", value));
    s.acceleration = in.acceleration;
    s.accelerometer = in.hasAccelerometer;
    s.inputClock = in.clock;
    s.lastTapEnd = in.lastTapEnd;
    s.lastTapPosition = in.lastTapPosition;
    s.lastTapCount = in.lastTapCount;
    for (const TouchRecord& r : in.touches)
        s.touches.push_back({.fingerId = r.touch.fingerId,
                             .position = r.touch.position,
                             .deltaPosition = r.touch.deltaPosition,
                             .deltaTime = r.touch.deltaTime,
                             .phase = static_cast<int>(r.touch.phase),
                             .tapCount = r.touch.tapCount,
                             .endPending = r.endPending,
                             .cancelPending = r.cancelPending});
    for (const Player* p : InputMapper::Instance().players()) s.playerActions.push_back(p->actionValues());
    s.pads = InputMapper::Instance().SavePads();
    s.closesFrame = insideFrame;
    return s;
}

// Registered for the recorder's whole life, not only while recording; OnInput drops reports while
// replay_ is empty.
ReplayRecorder::ReplayRecorder() { InputFeed::Listen(this); }
ReplayRecorder::~ReplayRecorder() { InputFeed::Listen(nullptr); }

void ReplayRecorder::Begin(ReplayHeader header) {
    replay_.emplace();
    replay_->header = std::move(header);
    // inFrame_ becomes closesFrame, which tells playback to close the input of the frame Begin was
    // called in before feeding the first recorded one.
    replay_->start = CaptureReplayStart(inFrame_);
    pending_ = {};
    late_.clear();
    skipFrame_ = inFrame_;
}

// Ending in the same frame Begin came in adds no frame, so the replay may have none. Between
// frames, input gathered for a frame that has not run is dropped.
std::optional<Replay> ReplayRecorder::Finish(ReplayFields result) {
    if (!replay_) return std::nullopt;
    // Ended inside a frame: that frame's input is all in, and it is the run's last.
    if (inFrame_ && !skipFrame_) {
        pending_.step = Time::frameStep();
        replay_->frames.push_back(std::move(pending_));
    }
    std::optional<Replay> done = std::move(replay_);
    // A moved-from optional still holds a value; without the reset, recording() would stay true.
    replay_.reset();
    done->result = std::move(result);
    pending_ = {};
    late_.clear();
    return done;
}

void ReplayRecorder::Cancel() {
    replay_.reset();
    pending_ = {};
    late_.clear();
}

void ReplayRecorder::EndFrame() {
    inFrame_ = false;
    if (!replay_) return;
    // Input gathered during the frame Begin was called in is thrown away, except pads held in
    // late_, which go into the first recorded frame.
    if (skipFrame_) {
        skipFrame_ = false;
        pending_ = {};
    } else {
        pending_.step = Time::frameStep();
        replay_->frames.push_back(std::move(pending_));
        pending_ = {};
    }
    // Late pads land first in the next frame's events, ahead of reports that arrive between the
    // frames.
    pending_.events = std::move(late_);
    late_.clear();
}

void ReplayRecorder::OnInput(const InputEvent& event) {
    if (!replay_) return;
    // Only where the pointer ends up in a frame matters: nothing else reads it in between.
    if (event.kind == InputEventKind::MousePosition) {
        pending_.mouseMoved = true;
        pending_.mouse = event.value.xy();
        return;
    }
    // A pad that comes or goes while the frame runs (after its input was taken) joins the game
    // at once, but nothing reads it before the next frame's input: a replay connects it there.
    const bool pad = event.kind == InputEventKind::PadConnected || event.kind == InputEventKind::PadDisconnected;
    if (pad && inFrame_)
        late_.push_back(event);
    else
        pending_.events.push_back(event);
}

}  // namespace engine
