// Recording at the input feed and playing back: a replay hands the game, frame by frame, the same
// input the devices gave it, starting from the same state, and while a run is watched the live
// input goes to the watcher instead of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppFocus.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"
#include "engine/input/ScriptedInput.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/setup/EngineSetup.h"

namespace engine {
namespace {

// What the game can read of the input in one frame.
std::string Reading() {
    std::string s;
    for (KeyCode k : {KeyCode::Space, KeyCode::A, KeyCode::Mouse0, KeyCode::Escape})
        s += std::to_string(Input::GetKey(k)) + std::to_string(Input::GetKeyDown(k)) +
             std::to_string(Input::GetKeyUp(k));
    const Vector2 m = Input::mousePosition();
    s += " m" + std::to_string(m.x) + "," + std::to_string(m.y);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        s += " t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
             std::to_string(t.position.x) + "x" + std::to_string(t.tapCount);
    }
    s += " ax" + std::to_string(Input::GetAxisRaw("x axis")) + " f" + std::to_string(AppFocus::hasFocus());
    s += " t" + std::to_string(Time::time()) + " n" + std::to_string(Time::frameCount());
    return s;
}

// Notes the reading each frame, as a game rule would see it.
class Reader final : public EngineSystem {
public:
    void LateFrame() override { seen.push_back(Reading()); }
    std::vector<std::string> seen;
};

class Replays : public ::testing::Test {
protected:
    Replays() {
        Input::Reset();
        InputMapper::Instance().Reset();
    }
    ~Replays() override {
        InputFeed::Divert(nullptr);
        InputMapper::Instance().Reset();
        Input::Reset();
    }
};

// Plays a little script of device reports with uneven steps, beginning the recording after
// `before` frames (inside frame `before` when `inside`), and answers the replay and what the game
// read from the start on.
struct Recorded {
    Replay replay;
    std::vector<std::string> seen;
};

Recorded Record(int before, bool inside) {
    Engine engine;
    InstallStandardSystems(engine);
    auto& reader = engine.AddSystem(std::make_unique<Reader>());
    auto& recorder = engine.AddSystem(std::make_unique<ReplayRecorder>());
    auto& in = *engine.GetSystem<ScriptedInput>();
    const double steps[] = {0.016, 0.021, 0.009, 0.033, 0.017, 0.016, 0.05, 0.011, 0.016, 0.02, 0.016, 0.016};
    for (int f = 0; f < 12; ++f) {
        switch (f) {
            case 0: in.MouseMove({100, 100}); break;
            case 1: in.KeyDown(KeyCode::A); break;
            case 2: in.Click({300.3f, 200.7f}); break;  // down next frame, up the one after
            case 3: in.TapKey(KeyCode::Space); break;
            case 4: in.Tap(1, {50, 60}); break;
            case 5: in.SetAxis("x axis", -0.37f); break;
            case 6: in.LoseFocus(); break;
            case 7: in.GainFocus(); break;
            case 8: in.TouchBegin(2, {10, 10}); break;
            case 9: in.TouchMove(2, {12.5f, 30}); break;
            case 10: in.TouchEnd(2, {12.5f, 30}); break;
            default: break;
        }
        if (f == before && !inside) recorder.Begin({.kind = "test", .seed = 1});
        if (f == before && inside) {
            // Inside the frame, as a scene change at its end starts a run.
            struct Starter final : EngineSystem {
                ReplayRecorder* r;
                bool armed = true;
                void Render() override {
                    if (armed) r->Begin({.kind = "test", .seed = 1});
                    armed = false;
                }
            };
            auto& starter = engine.AddSystem(std::make_unique<Starter>());
            starter.r = &recorder;
        }
        engine.Frame(steps[f]);
    }
    Recorded out;
    out.replay = *recorder.Finish({{"score", "0"}});
    const std::size_t first = static_cast<std::size_t>(before) + (inside ? 1 : 0);
    out.seen.assign(reader.seen.begin() + static_cast<std::ptrdiff_t>(first), reader.seen.end());
    return out;
}

std::vector<std::string> Play(const Replay& replay) {
    Input::Reset();
    InputMapper::Instance().Reset();
    Engine engine;
    InstallStandardSystems(engine);
    auto& reader = engine.AddSystem(std::make_unique<Reader>());
    // Something else went on before: other clocks, other input.
    InputFeed::KeyDown(KeyCode::Escape);
    InputFeed::MousePosition({5, 5});
    engine.Frame(0.5);
    reader.seen.clear();
    ReplayPlayer player(replay);
    player.RestoreStart(engine);
    while (player.Step(engine)) {}
    return reader.seen;
}

TEST_F(Replays, PlayingBackGivesTheGameTheSameInputEveryFrame) {
    for (int before : {0, 2, 5}) {
        for (bool inside : {false, true}) {
            const Recorded r = Record(before, inside);
            ASSERT_FALSE(r.seen.empty());
            EXPECT_EQ(Play(r.replay), r.seen) << "begun " << (inside ? "inside" : "before") << " frame " << before;
            // And through the file.
            Replay back;
            ASSERT_EQ(ReplayFile::Decode(ReplayFile::Encode(r.replay), back), "");
            EXPECT_EQ(Play(back), r.seen);
        }
    }
}

TEST_F(Replays, TheFrameARunEndsInIsItsLast) {
    Engine engine;
    InstallStandardSystems(engine);
    auto& recorder = engine.AddSystem(std::make_unique<ReplayRecorder>());
    recorder.Begin({.kind = "test"});
    engine.Frame(0.02);
    engine.Frame(0.03);
    struct Ender final : EngineSystem {
        ReplayRecorder* r;
        std::optional<Replay> done;
        void LateFrame() override { done = r->Finish({}); }
    };
    auto& ender = engine.AddSystem(std::make_unique<Ender>());
    ender.r = &recorder;
    engine.Frame(0.04);
    ASSERT_TRUE(ender.done);
    ASSERT_EQ(ender.done->frames.size(), 3u);
    EXPECT_EQ(ender.done->frames[2].step, 0.04);
    EXPECT_FALSE(recorder.recording());
}

struct Watcher final : InputListener {
    std::vector<InputEvent> heard;
    void OnInput(const InputEvent& e) override { heard.push_back(e); }
};

TEST_F(Replays, WhileDivertedTheDevicesReachTheWatcherAndOnlyTheReplayReachesTheGame) {
    Engine engine;
    InstallStandardSystems(engine);
    auto& recorder = engine.AddSystem(std::make_unique<ReplayRecorder>());
    recorder.Begin({.kind = "test"});
    Watcher watcher;
    InputFeed::Divert(&watcher);
    InputFeed::KeyDown(KeyCode::Escape);
    InputFeed::MousePosition({400, 300});
    InputFeed::FocusLost();
    InputEvent recorded;
    recorded.kind = InputEventKind::KeyDown;
    recorded.code = static_cast<int>(KeyCode::Space);
    InputFeed::Apply(recorded);
    engine.Frame(0.016);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
    EXPECT_TRUE(AppFocus::hasFocus());
    ASSERT_EQ(watcher.heard.size(), 3u);
    EXPECT_EQ(watcher.heard[0].code, static_cast<int>(KeyCode::Escape));
    EXPECT_EQ(watcher.heard[2].kind, InputEventKind::FocusLost);
    // Neither the live input nor the replayed one is recorded again.
    auto done = recorder.Finish({});
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->frames.at(0).events.empty());
    InputFeed::Divert(nullptr);
    InputFeed::KeyDown(KeyCode::A);
    engine.Frame(0.016);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(Replays, PositionsGoInEighthsOfAPixelSoARecordingHoldsThemExactly) {
    Engine engine;
    InstallStandardSystems(engine);
    InputFeed::MousePosition({100.3f, -20.07f});
    engine.Frame(0.016);
    EXPECT_EQ(Input::mousePosition(), Vector2(100.25f, -20.125f));
    InputFeed::MousePosition({std::nanf(""), 1e30f});
    engine.Frame(0.016);
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 1e6f));
}

}  // namespace
}  // namespace engine
