// The settings screen played through its scene: previews, storing on leaving, the highlight
// walk, the value limits and the targeting choice.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputMapper.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/ui/Settings.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/ParamName.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::PlayerPrefs;
using TT = GameManager::TargetingType;

class SettingsScreen : public ScreensTest {
protected:
    Settings& Screen() { return h.Find<Settings>(); }
    float Music() { return Screen().musicSlider->value(); }
    // The music plays from a source on the same object as the Settings component, while the sound
    // volume is checked on the manager's secondaryAudio.
    engine::AudioSource& MusicSource() { return *Screen().gameObject().GetComponent<engine::AudioSource>(); }
    GameData& Store() { return *Manager().gameData; }
    // Null stands both for a scene without an event system and for one where nothing is selected.
    engine::GameObject* Selected() {
        auto* events = engine::EventSystem::current();
        return events ? events->currentSelectedGameObject() : nullptr;
    }
    /// Presses the key and keeps it down through one frame, so a test can look at that frame.
    void HoldOneFrame(KeyCode key) {
        // Unlike Press, this sends no key-up: a test that goes on to other keys releases this one
        // itself.
        h.input().KeyDown(key);
        h.Frames(1);
    }
};

// Both volumes start at 1 and a step is 0.1, so two steps on music give 0.8 and one on sound gives
// 0.9. The test looks at three places in turn: the audio sources, which follow at once, then the
// store and the draft, which change only on leaving.
TEST_F(SettingsScreen, VolumesAreHeardAtOnceButStoredOnlyOnLeaving) {
    Load("Settings");
    Press(KeyCode::A);  // music row, one step down
    Press(KeyCode::A);
    EXPECT_NEAR(Music(), 0.8f, 1e-5f);
    EXPECT_NEAR(MusicSource().volume(), 0.8f, 1e-5f) << "the music follows the slider at once";
    Press(KeyCode::S);  // to the sound row
    // Forgets the clips played so far, so that the count below covers the one sound step alone.
    h.audio().ClearEvents();
    Press(KeyCode::A);
    EXPECT_NEAR(Manager().secondaryAudio->volume(), 0.9f, 1e-5f);
    EXPECT_EQ(TimesPlayed("shot_pistol"), 1) << "each sound change plays the sample once";
    EXPECT_FLOAT_EQ(Store().GetMusicVolume(), 1.0f) << "nothing is stored before leaving";
    EXPECT_FALSE(Manager().settingsDraft.Pending());

    // Leaving does two things: it writes the store and fills the draft for the manager.
    Press(KeyCode::Escape);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_NEAR(Store().GetMusicVolume(), 0.8f, 1e-5f);
    EXPECT_NEAR(Store().GetSoundFXVolume(), 0.9f, 1e-5f);
    EXPECT_TRUE(Manager().settingsDraft.Pending());
    EXPECT_NEAR(Manager().settingsDraft.Values().musicVolume, 0.8f, 1e-5f);
    EXPECT_NEAR(Manager().settingsDraft.Values().soundFxVolume, 0.9f, 1e-5f);
    // The draft carries the sensitivity too, at its starting value, although no key touched that
    // row.
    EXPECT_FLOAT_EQ(Manager().settingsDraft.Values().crosshairsSensitivity, 3.0f);
}

TEST_F(SettingsScreen, LeavingUnchangedStoresTheSameValuesAndLeavesTheManagerAlone) {
    // Written straight to the preferences before the scene is built, so the screen already finds
    // these values in its first frame.
    PlayerPrefs::SetFloat("MusicVol", 0.4f);
    PlayerPrefs::SetFloat("Sensitivity", 2.5f);
    Load("Settings");
    // Whatever an earlier visit left for the manager must survive a visit that changes nothing.
    Manager().settingsDraft.Propose({.musicVolume = 0.3f});
    // Calls the button directly, with no key or pointer involved; the frame after it lets the
    // scene change happen.
    Screen().backButton->Press();
    h.Frames(1);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_FLOAT_EQ(Store().GetMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Store().GetSensitivity(), 2.5f);
    // Nobody chose an aiming here, yet the key must exist: the fallback of -1 would show that
    // leaving had not written it.
    EXPECT_EQ(PlayerPrefs::GetInt("TargetingType", -1), static_cast<int>(TT::Touch));
    EXPECT_TRUE(Manager().settingsDraft.Pending());
    // The proposed 0.3 differs from the stored 0.4 on purpose. Had the visit proposed its own
    // values, 0.4 would stand here.
    EXPECT_FLOAT_EQ(Manager().settingsDraft.Values().musicVolume, 0.3f);
}

// The highlight opens on the music row, and going up from there wraps to the back button, which
// takes the event system's selection with it.
TEST_F(SettingsScreen, FireOnTheBackButtonLeavesButNotOnASliderRow) {
    Load("Settings");
    Press(KeyCode::Space);
    EXPECT_EQ(Current(), "Settings") << "Fire on the music row does nothing";
    Press(KeyCode::W);  // up from music: the back button
    EXPECT_EQ(Selected(), &Screen().backButton->gameObject());
    Press(KeyCode::Space);
    EXPECT_EQ(Current(), "MainMenu");
}

// The same walk as with the letter keys, but with arrows, which are followed by a short hold-back.
// Two arrow presses in a row therefore need frames between them, or the second could be swallowed.
TEST_F(SettingsScreen, ArrowKeysReachTheScreenThroughTheManager) {
    Load("Settings");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Screen().activeElement, Settings::kSoundFxRow);
    h.Frames(10);  // past the short hold-back after a handled arrow
    Press(KeyCode::LeftArrow);
    EXPECT_NEAR(Screen().soundFxSlider->value(), 0.9f, 1e-5f);
    h.Frames(10);
    // Two steps up from the sound row: first to music, then past the top row to the back button.
    Press(KeyCode::UpArrow);
    h.Frames(10);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Screen().activeElement, Settings::kBackButtonRow);
    Press(KeyCode::Return);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_NEAR(Store().GetSoundFXVolume(), 0.9f, 1e-5f);
}

TEST_F(SettingsScreen, APointerWorksTheRowsTheOptionsAndTheBackButton) {
    Load("Settings");
    h.Click("SoundFxSlider");  // the middle of the track
    EXPECT_EQ(Screen().activeElement, Settings::kSoundFxRow);
    // The track runs from 0 to 1, so its middle is 0.5; the tolerance leaves room for the click
    // landing on a nearby pixel.
    EXPECT_NEAR(Screen().soundFxSlider->value(), 0.5f, 0.02f);
    EXPECT_NEAR(Manager().secondaryAudio->volume(), Screen().soundFxSlider->value(), 1e-5f);
    EXPECT_EQ(TimesPlayed("shot_pistol"), 1) << "letting go of the sound slider plays the sample";
    h.Click("TargetingLeftStickLabel");
    EXPECT_EQ(Screen().activeElement, Settings::kTargetingRow);
    EXPECT_FLOAT_EQ(Screen().targetingSlider->value(), static_cast<float>(TT::LeftStick));
    EXPECT_TRUE(h.IsShown("CrosshairsSlider"));
    h.Click("BackButton");
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt("TargetingType", -1), static_cast<int>(TT::LeftStick));
}

TEST_F(SettingsScreen, ThePointerMovesTheOneHighlightBetweenRowsAndTheBackButton) {
    Load("Settings");
    ASSERT_EQ(Screen().activeElement, Settings::kMusicRow);
    // Only moves the pointer to the middle of the named object, without pressing, so a change of
    // highlight comes from hovering alone.
    auto moveOnto = [&](const char* name) {
        h.input().MouseMove(h.Require(name).GetComponent<engine::RectTransform>()->WorldRect().center());
        h.Frames(2);  // the screen sees the selection the pointer made in the frame after
    };
    moveOnto("BackButton");
    EXPECT_EQ(Screen().activeElement, Settings::kBackButtonRow) << "no row stays green beside the lit back button";
    EXPECT_EQ(Selected(), h.Object("BackButton"));
    moveOnto("SoundFxSlider");
    EXPECT_EQ(Screen().activeElement, Settings::kSoundFxRow);
    EXPECT_NE(Selected(), h.Object("BackButton"));
    h.input().TapKey(KeyCode::LeftArrow);  // the keys work the row the pointer chose
    h.Frames(1);
    // Moving the highlight changes no value, so the slider still equals the stored volume until
    // the key steps it. The store is written only on leaving and serves here as the value before
    // the step.
    EXPECT_LT(Screen().soundFxSlider->value(), Store().GetSoundFXVolume());
}

// The first load is there to find where the sound slider lies and to park the mouse on it; the
// second opens the screen afresh under the resting mouse, and that is the one under test.
TEST_F(SettingsScreen, AMouseRestingOnARowAsTheScreenOpensLeavesTheFirstRowLit) {
    Load("Settings");
    // The player comes back from a page further in with the mouse resting on the sound row.
    h.input().MouseMove(h.Require("SoundFxSlider").GetComponent<engine::RectTransform>()->WorldRect().center());
    Load("Settings");
    h.Frames(2);
    EXPECT_EQ(Screen().activeElement, Settings::kMusicRow) << "a mouse that has not moved lights nothing";
    // Four units to the side is a real movement that still ends on the same slider.
    h.input().MouseMove(h.Require("SoundFxSlider").GetComponent<engine::RectTransform>()->WorldRect().center() +
                        engine::Vector2{4, 0});
    h.Frames(2);
    EXPECT_EQ(Screen().activeElement, Settings::kSoundFxRow) << "once it moves, it takes the row";
}

TEST_F(SettingsScreen, TargetingValueIsTruncatedWhenStored) {
    Load("Settings");
    // No frame runs between setting the value and leaving, so BackToMenu meets exactly 1.9. The
    // store keeps whole numbers and gets 1, while the draft passes on the slider's value as it is.
    Screen().targetingSlider->SetValue(1.9f);  // a pointer let go between two stops
    Screen().BackToMenu();
    h.Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("TargetingType", -1), 1);
    EXPECT_FLOAT_EQ(Manager().settingsDraft.Values().targeting, 1.9f);
    EXPECT_TRUE(Manager().settingsDraft.Pending());
}

struct LimitCase {
    const char* key;
    float stored;
    int row;
    bool increase;
    float expected;
};
class SettingsLimits : public SettingsScreen, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SettingsLimits, StepsStopAtTheEnds) {
    const LimitCase c = GetParam();
    PlayerPrefs::SetFloat(c.key, c.stored);
    Load("Settings");
    // ChangeSlider works on the highlighted row, so the highlight goes first. Calling it directly
    // also reaches the sensitivity row, which the keys would skip because the default touch aiming
    // hides it.
    Screen().ChangeHighlight(c.row);
    Screen().ChangeSlider(c.increase);
    // Any row other than the two volumes is read from the sensitivity slider, so a case for the
    // aiming row would need a branch of its own.
    const engine::Slider* slider = c.row == Settings::kMusicRow     ? Screen().musicSlider.get()
                                   : c.row == Settings::kSoundFxRow ? Screen().soundFxSlider.get()
                                                                    : Screen().crosshairsSlider.get();
    EXPECT_NEAR(slider->value(), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ends, SettingsLimits,
                         ::testing::Values(LimitCase{"MusicVol", 1.0f, Settings::kMusicRow, true, 1.0f},
                                           LimitCase{"MusicVol", 0.05f, Settings::kMusicRow, false, 0.0f},
                                           LimitCase{"SoundFXVol", 0.0f, Settings::kSoundFxRow, false, 0.0f},
                                           LimitCase{"Sensitivity", 1.0f, Settings::kSensitivityRow, false, 1.0f},
                                           LimitCase{"Sensitivity", 4.8f, Settings::kSensitivityRow, true, 5.0f},
                                           LimitCase{"Sensitivity", 3.0f, Settings::kSensitivityRow, true, 3.5f}),
                         [](const auto& test) {
                             // The start value and the direction belong in the name because a key
                             // occurs in several cases, and test names within a suite must differ.
                             const auto& c = test.param;
                             return std::string(c.key) + "From" + ::engine::testing::NumberName(c.stored) +
                                    (c.increase ? "Up" : "Down");
                         });

TEST_F(SettingsScreen, TargetingWrapsThroughTheOfferedList) {
    // Build and not Load: the offered list has to be replaced before the screen's first frame,
    // which sets the aiming row up from it.
    Build("Settings");
    Manager().aiming.offered = {TT::Tilt, TT::Touch, TT::LeftStick};
    h.Frames(1);
    Settings& s = Screen();
    s.ChangeHighlight(Settings::kTargetingRow);
    // 2 is LeftStick and 0 is Tilt, the two ends of the offered list, so one step each way crosses
    // the wrap in both directions.
    s.targetingSlider->SetValue(2);
    s.ChangeSlider(true);
    EXPECT_FLOAT_EQ(s.targetingSlider->value(), 0) << "increasing from LeftStick wraps to Tilt";
    s.ChangeSlider(false);
    EXPECT_FLOAT_EQ(s.targetingSlider->value(), 2) << "decreasing from Tilt wraps to LeftStick";
}

// Walks the whole screen with the sensitivity row appearing and disappearing. The row has to
// follow the choice within the same frame, which is why the two changes of aiming use
// HoldOneFrame: Press would run a second frame and let a late row pass.
TEST_F(SettingsScreen, StickAimingShowsTheSensitivityRowInTheFrameItIsChosen) {
    Load("Settings");  // desktop without an accelerometer: Touch, LeftStick; never chosen: Touch
    ASSERT_TRUE(h.IsShown("TargetingSlider"));
    EXPECT_FALSE(h.IsShown("TargetingTiltLabel"));
    EXPECT_FALSE(h.IsShown("CrosshairsSlider"));
    Press(KeyCode::S);
    Press(KeyCode::S);
    ASSERT_EQ(Screen().activeElement, Settings::kTargetingRow);
    HoldOneFrame(KeyCode::D);  // Touch -> LeftStick
    EXPECT_TRUE(h.IsShown("CrosshairsSlider"));
    h.input().KeyUp(KeyCode::D);
    h.Frames(1);
    Press(KeyCode::S);
    EXPECT_EQ(Screen().activeElement, Settings::kSensitivityRow);
    Press(KeyCode::S);
    EXPECT_EQ(Screen().activeElement, Settings::kBackButtonRow) << "down from the last row: the back button";
    Press(KeyCode::A);  // on the back button left goes to the Controls button beside it
    EXPECT_EQ(Screen().activeElement, Settings::kControlsButtonRow);
    Press(KeyCode::W);  // up from the buttons: the lowest row
    EXPECT_EQ(Screen().activeElement, Settings::kSensitivityRow);
    Press(KeyCode::W);
    HoldOneFrame(KeyCode::A);  // LeftStick -> Touch hides the row again
    EXPECT_FALSE(h.IsShown("CrosshairsSlider"));
}

TEST_F(SettingsScreen, TheOfferedChoicesShareTheTracksSpanAndStayInsideIt) {
    Load("Settings");  // Touch and Left Stick
    Settings& s = Screen();
    // The slider's range shrinks to the choices on offer. Without Tilt it starts at Touch, not at
    // 0, so the two remaining choices lie at the ends of the track.
    EXPECT_FLOAT_EQ(s.targetingSlider->minValue, static_cast<float>(TT::Touch)) << "Touch at the left end";
    EXPECT_FLOAT_EQ(s.targetingSlider->maxValue, static_cast<float>(TT::LeftStick)) << "Left Stick at the right end";
    auto rect = [](const engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    };
    const engine::Rect track = rect(*s.targetingSlider);
    const engine::Rect touch = rect(*s.targetingTouchLabel), stick = rect(*s.targetingLeftStickLabel);
    EXPECT_NEAR(touch.x, track.x, 1.0f);
    // Compares right edges, as the last caption has to end where the track ends; the first one is
    // compared by its left edge.
    EXPECT_NEAR(stick.x + stick.width, track.x + track.width, 1.0f);
    EXPECT_LE(touch.x + touch.width, stick.x + 1.0f) << "side by side, not over each other";
}

TEST_F(SettingsScreen, TheAimingRowOpensOnTheStoredChoice) {
    Build("Settings");
    // Stored after the scene is built but before its first frame, which is when the row takes over
    // the stored choice.
    Store().SetTargetingType(static_cast<int>(TT::LeftStick));
    h.Frames(1);
    EXPECT_FLOAT_EQ(Screen().targetingSlider->value(), static_cast<float>(TT::LeftStick));
    EXPECT_TRUE(h.IsShown("CrosshairsSlider"));
    // Leaving without a change keeps it.
    Press(KeyCode::Escape);
    EXPECT_EQ(Store().GetTargetingType(), TT::LeftStick);
}

// The listed order differs from the order on screen, to show which one the keys follow. With
// Touch, Tilt, LeftStick listed, a step right from Touch by the list would give Tilt; by the
// screen it gives LeftStick.
struct OrderCase {
    const char* name;
    std::vector<TT> listed;  // as the platform lists them
    TT from;
    bool right;
    TT to;
};
// GoogleTest calls this to describe the parameter, so a failure shows the case's name instead of
// raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
class TargetingOrder : public SettingsScreen, public ::testing::WithParamInterface<OrderCase> {};

// On screen the choices read Tilt, Touch, Left Stick from left to right.
TEST_P(TargetingOrder, LeftAndRightFollowTheScreen) {
    Build("Settings");
    // The list and the stored choice must both be in place before the first frame, when the screen
    // reads them.
    Manager().aiming.offered = GetParam().listed;
    Store().SetTargetingType(static_cast<int>(GetParam().from));
    h.Frames(1);
    Press(KeyCode::S);
    Press(KeyCode::S);
    ASSERT_EQ(Screen().activeElement, Settings::kTargetingRow);
    Press(GetParam().right ? KeyCode::D : KeyCode::A);
    EXPECT_FLOAT_EQ(Screen().targetingSlider->value(), static_cast<float>(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TargetingOrder,
    ::testing::Values(
        OrderCase{"TouchRightIsLeftStick", {TT::Touch, TT::Tilt, TT::LeftStick}, TT::Touch, true, TT::LeftStick},
        OrderCase{"TouchLeftIsTilt", {TT::Touch, TT::Tilt, TT::LeftStick}, TT::Touch, false, TT::Tilt},
        OrderCase{"LeftStickLeftIsTouch", {TT::LeftStick, TT::Touch}, TT::LeftStick, false, TT::Touch},
        OrderCase{"LeftStickRightWrapsToTouch", {TT::Touch, TT::LeftStick}, TT::LeftStick, true, TT::Touch}),
    [](const auto& test) { return std::string(test.param.name); });

// The aiming that follows the pointer is named after the pointer the platform has.
struct PointerCase {
    const char* profile;
    const char* caption;
};
class PointerAimingName : public SettingsScreen, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerAimingName, ReadsAsTheMouseOnADesktopAndTouchOnAPhone) {
    // Chosen before the scene is built, so both the building and the first frame see the profile.
    GameConfig::SetPlatformProfile(GetParam().profile);
    Build("Settings");
    h.Frames(1);
    EXPECT_EQ(h.TextOf("TargetingTouchLabel"), GetParam().caption);
    // The profile is static state that outlives the test. The caption check is an EXPECT, so this
    // line still runs when it fails; an ASSERT there would return early and leave the profile to
    // the next test.
    GameConfig::SetPlatformProfile("");
}

INSTANTIATE_TEST_SUITE_P(Profiles, PointerAimingName,
                         ::testing::Values(PointerCase{"desktop", "Mouse"}, PointerCase{"phone", "Touch"}),
                         [](const auto& test) { return std::string(test.param.profile); });

// With one aiming there is nothing to choose, so the aiming and sensitivity rows are hidden and
// the highlight must skip them. Up and down run in a ring, whereas the button row, which reads
// Controls, Back, Display from left to right, has fixed ends.
TEST_F(SettingsScreen, WithOnlyTouchOfferedTheHighlightWalksTheTwoVolumeRows) {
    Build("Settings");
    Manager().aiming.offered = {TT::Touch};
    h.Frames(1);
    EXPECT_FALSE(h.IsShown("TargetingSlider"));
    EXPECT_FALSE(h.IsShown("TargetingLabel"));
    EXPECT_FALSE(h.IsShown("CrosshairsSlider"));
    Press(KeyCode::S);
    EXPECT_EQ(Screen().activeElement, Settings::kSoundFxRow);
    Press(KeyCode::S);
    EXPECT_EQ(Screen().activeElement, Settings::kMusicRow) << "down from sound returns to music";
    Press(KeyCode::W);
    EXPECT_EQ(Screen().activeElement, Settings::kBackButtonRow);
    EXPECT_EQ(Selected(), &Screen().backButton->gameObject());
    Press(KeyCode::W);
    EXPECT_EQ(Screen().activeElement, Settings::kSoundFxRow) << "up from the back button: the lowest row";
    EXPECT_EQ(Selected(), nullptr) << "a slider row holds no UI selection";
    Press(KeyCode::D);  // sound is at 1: it stays there
    // Up twice from sound: music, then the back button again.
    Press(KeyCode::W);
    Press(KeyCode::W);
    Press(KeyCode::D);  // right on the back button: the button beside it
    EXPECT_EQ(Screen().activeElement, Settings::kDisplayButtonRow);
    EXPECT_EQ(Selected(), &Screen().displayButton->gameObject());
    Press(KeyCode::A);
    EXPECT_EQ(Screen().activeElement, Settings::kBackButtonRow);
    Press(KeyCode::A);  // left on the back button: the Controls button
    EXPECT_EQ(Screen().activeElement, Settings::kControlsButtonRow);
    EXPECT_EQ(Selected(), &Screen().controlsButton->gameObject());
    Press(KeyCode::A);  // the row ends there
    EXPECT_EQ(Screen().activeElement, Settings::kControlsButtonRow);
}

TEST_F(SettingsScreen, ThePreviewIgnoresStickNoiseAndFollowsThePushAtTheSensitivity) {
    Load("Settings");
    Settings& s = Screen();
    s.targetingSlider->SetValue(static_cast<float>(TT::LeftStick));
    s.ChangeHighlight(Settings::kSensitivityRow);
    // The pad must be connected and also given to player 0 before its stick can move the preview.
    engine::Joystick& pad = h.input().ConnectGamepad();
    engine::InputMapper::Instance().GetPlayer(0)->AddController(pad);
    h.Frames(1);
    // Taken after a frame with the stick at rest, so the differences below come from the stick
    // alone.
    const float x0 = s.vectorX;
    pad.SetAxis(engine::GamepadAxis::LeftX, 0.04f);
    // Several frames, so that even a small drift would add up and show.
    h.Frames(3);
    EXPECT_FLOAT_EQ(s.vectorX, x0) << "readings under the dead zone leave the preview still";
    pad.SetAxis(engine::GamepadAxis::LeftX, 1.0f);
    h.Frames(1);
    EXPECT_NEAR(s.vectorX - x0, 10 * 3.0f, 1e-3f) << "full push at sensitivity 3: 30 pixels a frame";
}

/// The Settings screen opened at one window shape, and the board its rows and buttons sit on.
class SettingsLayout : public ::testing::TestWithParam<engine::testing::WindowSize> {
protected:
    // Built at the window size of the case, before the constructor body runs. GoogleTest sets the
    // parameter before it creates the fixture, so GetParam() can be used here.
    engine::testing::Harness h{{.width = GetParam().width, .height = GetParam().height}};
    SettingsLayout() {
        RegisterSettingsScene();
        h.Register("MainMenu", [](engine::Scene& s) { s.CreateObject("StandInMainMenu"); });
        h.LoadScene("Settings");
        h.Frames(1);
    }
    // The board is found as the parent of the back button, so the button has to stay its direct
    // child.
    engine::Rect Board() {
        engine::GameObject& back = h.Require("BackButton");
        return engine::testing::ScreenRect(back.transform().parent()->gameObject());
    }
    /// The board less its frame: the board's picture spends its outer 42 of 1240 on the frame
    /// and the dashed seam.
    engine::Rect InsideTheFrame() {
        const engine::Rect board = Board();
        // The frame scales with the board's width and is taken off equally on all four sides: a
        // board 620 wide loses 21 on each.
        const float frame = board.width * 42.0f / 1240.0f;
        return {board.x + frame, board.y + frame, board.width - 2 * frame, board.height - 2 * frame};
    }
};

TEST_P(SettingsLayout, TheBackButtonSitsInsideTheBoardAtEveryWindowShape) {
    const engine::Rect board = Board();
    const engine::Rect button = engine::testing::ScreenRect(h.Require("BackButton"));
    EXPECT_TRUE(engine::testing::Inside(button, board)) << button << " in " << board;
    // The first check alone would also pass with the board partly outside the window, so the board
    // is held against the window as well.
    EXPECT_TRUE(engine::testing::Inside(board, engine::testing::ScreenArea(GetParam()))) << board;
}

TEST_P(SettingsLayout, TheBottomRowKeepsItsThreeButtonsInsideTheBoardsFrameInOrder) {
    const engine::Rect inner = InsideTheFrame();
    // The buttons placed so far, in the order they should stand from left to right; each new one
    // is compared with the one before it.
    std::vector<engine::Rect> row;
    for (const char* name : {"ControlsButton", "BackButton", "DisplayButton"}) {
        engine::GameObject& button = h.Require(name);
        const engine::Rect r = engine::testing::ScreenRect(button);
        EXPECT_TRUE(engine::testing::Inside(r, inner)) << name << " " << r << " in " << inner;
        // An ASSERT, because GetChild(0) below needs a child to be there.
        ASSERT_GE(button.transform().childCount(), 1) << name << " holds its caption";
        const engine::Rect caption = engine::testing::ScreenRect(button.transform().GetChild(0).gameObject());
        EXPECT_TRUE(engine::testing::Inside(caption, r)) << name << " caption " << caption << " in " << r;
        if (!row.empty()) {
            EXPECT_FALSE(engine::testing::Overlaps(row.back(), r)) << name << " " << r << " and " << row.back();
            EXPECT_LT(row.back().center().x, r.center().x) << name << " sits right of the one before";
            EXPECT_FLOAT_EQ(row.back().center().y, r.center().y) << name << " shares the row";
        }
        row.push_back(r);
    }
}

TEST_P(SettingsLayout, WithStickAimingAllFourRowsStandAboveTheButtonRowInsideTheBoard) {
    // Down to the aiming row and one step right, as a player does: Touch -> Left Stick.
    for (KeyCode key : {KeyCode::S, KeyCode::S, KeyCode::D}) h.Tap(static_cast<int>(key));
    ASSERT_TRUE(h.IsShown("CrosshairsSlider"));
    const engine::Rect inner = InsideTheFrame();
    // The highest top edge of the three buttons. The y axis points up, so a row stands above the
    // buttons when its lower edge, r.y, is at least this high, give or take half a pixel.
    float buttonsTop = 0;
    for (const char* name : {"ControlsButton", "BackButton", "DisplayButton"})
        buttonsTop = std::max(buttonsTop, engine::testing::ScreenRect(h.Require(name)).yMax());
    // Each rectangle is checked against all those before it and added only afterwards, so every
    // pair is compared once and none with itself.
    std::vector<std::pair<const char*, engine::Rect>> shown;
    for (const char* name :
         {"MusicLabel", "MusicSlider", "SoundFxLabel", "SoundFxSlider", "TargetingLabel", "TargetingDescLabel",
          "TargetingSlider", "TargetingTouchLabel", "TargetingLeftStickLabel", "CrosshairsLabel", "CrosshairsSlider"}) {
        ASSERT_TRUE(h.IsShown(name)) << name;
        const engine::Rect r = engine::testing::ScreenRect(h.Require(name));
        EXPECT_TRUE(engine::testing::Inside(r, inner)) << name << " " << r << " in " << inner;
        EXPECT_GE(r.y, buttonsTop - 0.5f)
            << name << " " << r << " runs under the button row (top " << buttonsTop << ")";
        for (const auto& [other, o] : shown)
            EXPECT_FALSE(engine::testing::Overlaps(r, o)) << name << " " << r << " and " << other << " " << o;
        shown.emplace_back(name, r);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsLayout, ::testing::ValuesIn(engine::testing::kPanelWindowSizes),
                         engine::testing::WindowSizeName);

// Steps up and back down come back to exactly where they began: all the way down is silence.
class VolumeSteps : public SettingsScreen, public ::testing::WithParamInterface<const char*> {};

// From 1, ten steps down reach 0 and the other two push against the end. Three up give 0.3, and
// three down must give 0 again. Adding and subtracting 0.1 as a float can leave a tiny remainder,
// which would still be a faint sound.
TEST_P(VolumeSteps, ThreeUpAndThreeDownFromSilenceStoreExactlyNothing) {
    const std::string key = GetParam();
    Load("Settings");
    if (key == "SoundFXVol") Press(KeyCode::S);  // the sound row
    for (int i = 0; i < 12; ++i) Press(KeyCode::A);
    for (int i = 0; i < 3; ++i) Press(KeyCode::D);
    for (int i = 0; i < 3; ++i) Press(KeyCode::A);
    Press(KeyCode::Escape);
    ASSERT_EQ(Current(), "MainMenu");
    // Compared exactly, without a tolerance, since a remainder is just what must not be stored; -1
    // would mean that the key was never written.
    EXPECT_EQ(PlayerPrefs::GetFloat(key, -1.0f), 0.0f);
}

// The preference key picks the row to walk to, is read back at the end, and serves as the test's
// name.
INSTANTIATE_TEST_SUITE_P(Rows, VolumeSteps, ::testing::Values("MusicVol", "SoundFXVol"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace game
