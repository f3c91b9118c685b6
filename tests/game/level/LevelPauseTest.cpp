// The pause menu and its quit question as a player meets them: opened in the countdown or in
// play, closed with the keys and the pad, the sounds that wait under it, and leaving the level.
#include "engine/audio/SoundClass.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Joystick.h"
#include "game/ui/LevelSelectScene.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using engine::GamepadButton;
using engine::KeyCode;
using engine::SoundClass;
using engine::Time;

// Drives the pause menu from outside, through taps, pad buttons, clicks and focus changes, and
// judges it by the session state, the panels shown, the time scale and the number of sounds
// playing. The helpers here add frames around each input, so that the checks after it see its
// effect. Keyboard tests can use them straight away, while pad tests have to connect a pad first.
class LevelPause : public LevelTest {
protected:
    // Stays null until ConnectPad; Press dereferences it unchecked, so tests using the pad must
    // connect it first.
    engine::Joystick* pad = nullptr;

    /// A pad the player has already used on the weapon choice (so it is theirs).
    void ConnectPad() {
        pad = &h.input().ConnectGamepad();
        Press(GamepadButton::DPadDown);
    }
    // Holds the button down over one frame, because a press set and cleared between two frames
    // would never be seen by code that polls each frame. The two frames after the release let the
    // menu react before the caller looks.
    void Press(GamepadButton b) {
        pad->SetButton(b, true);
        h.Frames(1);
        pad->SetButton(b, false);
        h.Frames(2);
    }
    void Key(KeyCode k) {
        h.Tap(static_cast<int>(k));
        h.Frames(1);
    }
};

enum class Opener { PauseButton, Escape, FocusLoss, StartButton };
// AOnContinue presses A without moving first, so it also relies on the menu opening with Continue
// selected.
enum class Closer { Escape, P, StartButton, BButton, AOnContinue };

struct CountdownPauseCase {
    const char* name;
    Opener open;
    Closer close;
};

class CountdownPause : public LevelPause, public ::testing::WithParamInterface<CountdownPauseCase> {};

TEST_P(CountdownPause, ClosesWithEveryKeyAndButtonThatClosesItInPlay) {
    const CountdownPauseCase c = GetParam();
    Load();
    // Done before Begin, while the weapon choice is still open to take the pad's first press. The
    // keyboard-only cases connect it too, so all cases start alike.
    ConnectPad();
    Begin();
    h.RunUntil(beginTime + 2.5f);
    switch (c.open) {
        case Opener::PauseButton: h.Click("PauseButton"); break;
        case Opener::Escape: Key(KeyCode::Escape); break;
        case Opener::FocusLoss:
            // Focus is away for one frame and then comes back, yet the pause must still be there:
            // regaining focus may not close the menu by itself.
            h.input().LoseFocus();
            h.Frames(1);
            h.input().GainFocus();
            break;
        case Opener::StartButton: Press(GamepadButton::Start); break;
    }
    ASSERT_TRUE(gm->session.Paused());
    ASSERT_TRUE(h.IsShown("PauseMenu"));
    // Leaves the menu open for a while, so the closing press is well apart from the one that
    // opened it.
    h.RunFor(1.0f);
    switch (c.close) {
        case Closer::Escape: Key(KeyCode::Escape); break;
        case Closer::P: Key(KeyCode::P); break;
        case Closer::StartButton: Press(GamepadButton::Start); break;
        case Closer::BButton: Press(GamepadButton::B); break;
        case Closer::AOnContinue: Press(GamepadButton::A); break;
    }
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_FALSE(h.IsShown("PauseMenu"));
    // The pause must hand the normal speed back exactly; anything else would leave the rest of the
    // level running at the wrong pace.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(h.IsShown("ReadySteadyGo")) << "the countdown goes on where it stopped";
    // Seeing the countdown end, within a limit of 5, shows that it really runs again and is not
    // merely displayed.
    ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("ReadySteadyGo"); }, 5));
    // The press that closed the menu must leave no key swallowing behind once play has begun.
    EXPECT_EQ(lm->keySwallowTimer, 0.0f);
}

// A selection of pairs, not every combination: each way of closing occurs once, and focus loss
// opens the menu twice.
INSTANTIATE_TEST_SUITE_P(
    Ways, CountdownPause,
    ::testing::Values(CountdownPauseCase{"PauseButtonThenEscape", Opener::PauseButton, Closer::Escape},
                      CountdownPauseCase{"EscapeThenP", Opener::Escape, Closer::P},
                      CountdownPauseCase{"FocusLossThenStart", Opener::FocusLoss, Closer::StartButton},
                      CountdownPauseCase{"FocusLossThenB", Opener::FocusLoss, Closer::BButton},
                      CountdownPauseCase{"StartThenAOnContinue", Opener::StartButton, Closer::AOnContinue}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelPause, PTogglesThePauseInPlay) {
    Load();
    BeginAndPlay();
    Key(KeyCode::P);
    ASSERT_TRUE(gm->session.Paused());
    Key(KeyCode::P);
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_FALSE(h.IsShown("PauseMenu"));
}

// ---- The quit question ----

struct QuitCase {
    const char* name;
    bool inCountdown;
    KeyCode back;  // answers No
};

class QuitQuestion : public LevelPause, public ::testing::WithParamInterface<QuitCase> {};

// Asks the question twice in one run: the first time it is backed out of, the second time answered
// with Yes. This also covers asking again after a No.
TEST_P(QuitQuestion, BackAnswersNoAndYesLeavesForLevelSelect) {
    const QuitCase c = GetParam();
    // Yes leads to this scene, so it has to be registered before the test waits for it to become
    // active.
    RegisterLevelSelectScene();
    Load();
    // Stored before play starts, so that reading 1234 back at the end shows that leaving did not
    // overwrite it.
    gm->SetLevelScore(0, 1234);
    if (c.inCountdown) {
        Begin();
        h.RunUntil(beginTime + 3.0f);
    } else {
        BeginAndPlay();
    }
    h.input().LoseFocus();
    h.Frames(1);
    h.input().GainFocus();
    ASSERT_TRUE(gm->session.Paused());
    Key(KeyCode::S);  // down onto Quit
    Key(KeyCode::Return);
    ASSERT_TRUE(h.IsShown("ConfirmExitMenu"));
    Key(c.back);
    EXPECT_FALSE(h.IsShown("ConfirmExitMenu")) << "back answers No";
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    EXPECT_TRUE(gm->session.Paused());

    // One step down reaches Quit again only because answering No put the selection back on
    // Continue.
    Key(KeyCode::S);
    Key(KeyCode::Return);
    ASSERT_TRUE(h.IsShown("ConfirmExitMenu"));
    // The question opens on No, so Return without this step would only go back to the pause menu.
    Key(KeyCode::A);  // over to Yes
    Key(KeyCode::Return);
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::activeSceneName() == "LevelSelectScene"; }, 2))
        << "the level is left, not played again";
    // The paused state and the time scale must not outlive the level, or level select would begin
    // frozen.
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_FALSE(gm->session.InPlay());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(gm->GetLevelScore(0), 1234) << "the score of a play left is lost, the best kept";
}

INSTANTIATE_TEST_SUITE_P(Times, QuitQuestion,
                         ::testing::Values(QuitCase{"InTheCountdownEscape", true, KeyCode::Escape},
                                           QuitCase{"InTheCountdownBackspace", true, KeyCode::Backspace},
                                           QuitCase{"InPlayEscape", false, KeyCode::Escape}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- Sounds under the pause ----

int Sounding(engine::testing::Harness& h) {
    int n = 0;
    // Only these four classes are counted; a sound of another class playing under the menu does
    // not show up in the sum.
    for (SoundClass c : {SoundClass::Weapon, SoundClass::Chicken, SoundClass::Jingle, SoundClass::Music})
        n += h.audio().PlayingCount(c);
    return n;
}

TEST_F(LevelPause, NothingOfTheLevelSoundsUnderThePauseMenuAndItAllGoesOnAfter) {
    Load();
    BeginAndPlay({2, 0, 1});  // the submachine gun first
    PlaceEnemy({0, -2, 0});
    // A burst in the middle of the screen, and the pause while it sounds.
    h.input().KeyDown(KeyCode::Space);
    // The key stays down for these frames, so the weapon is still sounding when the pause comes.
    h.Frames(20);
    // Without a sound playing beforehand, the zero expected under the menu would prove nothing.
    ASSERT_GT(h.audio().PlayingCount(SoundClass::Weapon), 0);
    h.input().KeyUp(KeyCode::Space);
    // Tapped on the input directly and followed by a single frame, so the silence is checked as
    // soon as the pause takes hold.
    h.input().TapKey(KeyCode::Escape);
    h.Frames(1);
    ASSERT_TRUE(gm->session.Paused());
    EXPECT_EQ(Sounding(h), 0);
    // Catches sounds that start late, such as one on a delay that fails to stop with the pause.
    h.RunFor(1.5f);
    EXPECT_EQ(Sounding(h), 0) << "no burst, egg or chicken goes on under the menu";
    Key(KeyCode::Escape);
    ASSERT_FALSE(gm->session.Paused());
    // Exactly one: zero would mean the music never resumed, two that a second copy was started
    // over the first.
    EXPECT_EQ(h.audio().PlayingCount(SoundClass::Music), 1) << "the music picks up again";
}

}  // namespace
}  // namespace game::testing
