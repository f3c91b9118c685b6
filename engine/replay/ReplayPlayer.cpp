/*
 * Playback half of a replay: RestoreStart writes the recorded start into the clocks, input state
 * and mapper, then FeedNext or Step walks the frames with one cursor, next_. Reports go in through
 * InputFeed, the same feed the recorder listens to. RestoreStart does not rewind next_, so it
 * belongs before the first frame is fed.
 */
#include "engine/replay/ReplayPlayer.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// Inverse of the recorder's Keys. A number outside 0 to kKeyCodeCount - 1 is dropped, since
// bitset::set throws on it.
std::bitset<kKeyCodeCount> Bits(const std::vector<int>& keys) {
    std::bitset<kKeyCodeCount> bits;
    for (int k : keys)
        if (k >= 0 && k < kKeyCodeCount) bits.set(static_cast<std::size_t>(k));
    return bits;
}

}  // namespace

void ReplayPlayer::RestoreStart(Engine& engine) const {
    const ReplayStart& s = replay_.start;
    Time::Restore(s.clocks);
    engine.SetFixedAccumulator(s.fixedAccumulator);
    // Reset comes before the copies below: axes are set by name and touches appended, so neither
    // would remove leftovers.
    Input::Reset();
    InputState& in = InputState::Get();
    in.held = Bits(s.held);
    in.down = Bits(s.down);
    in.up = Bits(s.up);
    in.releasePending = Bits(s.releasePending);
    in.mousePosition = s.mouse;
    for (const auto& [name, text] : s.axes) {
        // from_chars leaves v untouched when the text is no number, so such an axis reads 0.
        float v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        in.axes[name] = v;
    }
    in.acceleration = s.acceleration;
    in.hasAccelerometer = s.accelerometer;
    in.clock = s.inputClock;
    in.lastTapEnd = s.lastTapEnd;
    in.lastTapPosition = s.lastTapPosition;
    in.lastTapCount = s.lastTapCount;
    for (const ReplayTouch& t : s.touches) {
        TouchRecord r;
        r.touch = Touch{.fingerId = t.fingerId,
                        .position = t.position,
                        .deltaPosition = t.deltaPosition,
                        .deltaTime = t.deltaTime,
                        .phase = static_cast<TouchPhase>(t.phase),
                        .tapCount = t.tapCount};
        r.endPending = t.endPending;
        r.cancelPending = t.cancelPending;
        in.touches.push_back(r);
    }
    InputMapper::Instance().RestorePads(s.pads);
    // With two recorded lists and three players, the third is handed an empty list; surplus
    // recorded lists are ignored.
    const auto& players = InputMapper::Instance().players();
    for (std::size_t p = 0; p < players.size(); ++p)
        players[p]->RestoreActionValues(p < s.playerActions.size() ? s.playerActions[p] : std::vector<float>{});
    // The frame the run began in still closed its input before the first recorded frame.
    if (s.closesFrame) Input::EndFrame(Time::unscaledDeltaTime());
}

// The cursor moves on before the frame runs, so frame() already counts the frame being played.
double ReplayPlayer::FeedNext() {
    if (finished()) return 0;
    const ReplayFrame& f = replay_.frames[next_++];
    for (const InputEvent& e : f.events) InputFeed::Apply(e);
    if (f.mouseMoved) {
        InputEvent move;
        move.kind = InputEventKind::MousePosition;
        move.value = f.mouse;
        InputFeed::Apply(move);
    }
    return f.step;
}

// The argument is evaluated first, so the input is in before Engine::Frame starts.
bool ReplayPlayer::Step(Engine& engine) {
    if (finished()) return false;
    engine.Frame(FeedNext());
    return true;
}

}  // namespace engine
