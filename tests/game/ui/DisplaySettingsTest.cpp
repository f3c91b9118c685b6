// The display & access page played through its scene: reached from the settings board, every
// row worked by keys, the d-pad and the pointer, each change applied and stored at once and
// kept across a restart.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/Rumble.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerOptions.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/Settings.h"
#include "tests/game/ui/ScreensFixture.h"

namespace game {
namespace {

using engine::GamepadButton;
using engine::KeyCode;
using engine::PlayerPrefs;

// Adds only a shortcut to the page; the harness and the helpers for loading, pressing keys and
// reading the current scene come from ScreensTest.
class DisplayPage : public ScreensTest {
protected:
    // Looks the page up afresh on each call, so no test keeps a reference to a component from a
    // scene it has since left.
    DisplaySettings& Page() { return h.Find<DisplaySettings>(); }
};

// Goes out and back by keys alone. The music volume is checked twice: in the game data while the
// display page is open, and on the slider of the settings board after the return, so both the
// storing and the reading back are covered.
TEST_F(DisplayPage, TheSettingsBoardLeadsThereWithItsValuesStoredAndBackLeadsHome) {
    Load("Settings");
    Press(KeyCode::A);  // music down a step
    Press(KeyCode::W);  // up from music: Back
    Press(KeyCode::D);  // right of Back: this page's button
    ASSERT_EQ(h.Find<Settings>().activeElement, Settings::kDisplayButtonRow);
    EXPECT_EQ(h.Find<Settings>().displayButtonLabel->text, Manager().GetString("settings_display_button"));
    Press(KeyCode::Space);
    h.Frames(1);
    ASSERT_EQ(Current(), "DisplaySettings");
    EXPECT_NEAR(Manager().gameData->GetMusicVolume(), 0.9f, 1e-5f) << "the board stored its values on the way";
    EXPECT_EQ(h.TextOf("TitleLabel"), Manager().GetString("settings_display_access"));
    EXPECT_EQ(h.TextOf("FullScreenLabel"), Manager().GetString("settings_fullscreen"));
    EXPECT_EQ(h.TextOf("VibrationValue"), Manager().GetString("settings_on"));
    Press(KeyCode::Escape);
    h.Frames(1);
    EXPECT_EQ(Current(), "Settings");
    EXPECT_NEAR(h.Find<Settings>().musicSlider->value(), 0.9f, 1e-5f);
}

// The page opens on the full-screen row and each S moves down one, so the order of the presses
// follows the order of the rows: colour, size, reduced motion, vibration, back. A row added or
// moved on the page shifts every later press here.
TEST_F(DisplayPage, EveryChangeIsStoredAtOnceAndSurvivesARestart) {
    Load("DisplaySettings");
    Press(KeyCode::S);  // crosshair colour
    Press(KeyCode::D);
    EXPECT_EQ(PlayerOptions::crosshairColour(), CrosshairColour::Yellow);
    EXPECT_EQ(h.TextOf("CrosshairColourValue"), Manager().GetString("settings_crosshair_yellow"));
    Press(KeyCode::S);  // crosshair size
    Press(KeyCode::A);
    EXPECT_EQ(PlayerOptions::crosshairSize(), CrosshairSize::Small);
    // The expected width comes from the same function that turns a size into pixels, so this
    // checks that the preview follows the choice, not what the number is.
    EXPECT_FLOAT_EQ(Page().crosshairPreview->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x,
                    PlayerOptions::CrosshairPixels(CrosshairSize::Small))
        << "the preview shows the size at once";
    Press(KeyCode::S);  // reduced motion: Fire flips a switch
    Press(KeyCode::Space);
    EXPECT_TRUE(PlayerOptions::reducedMotion());
    Press(KeyCode::S);  // vibration
    // A switch row turns over with a sideways key as well as with Fire; vibration starts on, so
    // one step switches it off.
    Press(KeyCode::D);
    EXPECT_FALSE(PlayerOptions::vibration());
    EXPECT_FALSE(engine::Rumble::enabled()) << "the pads stop at once";
    Press(KeyCode::S);  // the back button
    EXPECT_EQ(Page().activeElement, DisplaySettings::kBackButtonRow);
    Press(KeyCode::Return);
    h.Frames(1);
    EXPECT_EQ(Current(), "Settings");

    // No page is loaded after this, so the four values below come from the stored preferences and
    // not from anything a screen still shows.
    h.ReopenPreferences();
    EXPECT_EQ(PlayerOptions::crosshairColour(), CrosshairColour::Yellow);
    EXPECT_EQ(PlayerOptions::crosshairSize(), CrosshairSize::Small);
    EXPECT_TRUE(PlayerOptions::reducedMotion());
    EXPECT_FALSE(PlayerOptions::vibration());
    // Puts vibration back on for whatever runs next, since the rumble switch is reached statically
    // and not through this test's harness. The checks above are all EXPECTs, which carry on after
    // a failure, so this line is still reached.
    PlayerOptions::SetVibration(true);
}

TEST_F(DisplayPage, FullScreenTurnsOverAtOnceAndIsRememberedForTheNextStart) {
    Load("DisplaySettings");
    // Return turns the switch over, whatever its state, so the checks below hold only from a
    // windowed start.
    ASSERT_FALSE(engine::Screen::fullScreen());
    Press(KeyCode::Return);  // the first row is highlighted
    EXPECT_TRUE(engine::Screen::fullScreen()) << "the device follows the screen's full-screen flag";
    EXPECT_EQ(h.TextOf("FullScreenValue"), Manager().GetString("settings_on"));
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("FullScreen", -1), 1);
    // Changed behind the page's back: the label has to pick up the screen's state by the next
    // frame, without a press on the row.
    engine::Screen::SetFullScreen(false);  // F11 while the page is open
    h.Frames(1);
    EXPECT_EQ(h.TextOf("FullScreenValue"), Manager().GetString("settings_off"));
}

// The colour row stepped right, right again and then left by each way a player has.
struct WayCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::function<void(DisplayPage&, engine::testing::Harness&, int)> step;  // +1 right, -1 left
};

class DisplayPageInput : public DisplayPage, public ::testing::WithParamInterface<WayCase> {};

// With three colours, the steps run from red to yellow to high contrast, then left to yellow, to
// red, and round to high contrast. A row that stopped at its end would finish on red.
TEST_P(DisplayPageInput, TheColourRowStepsBothWaysAndWraps) {
    Load("DisplaySettings");
    // Sets the row directly, so each way of input is tested on the sideways step alone.
    Page().Highlight(DisplaySettings::kColourRow);
    GetParam().step(*this, h, +1);
    EXPECT_EQ(PlayerOptions::crosshairColour(), CrosshairColour::Yellow);
    GetParam().step(*this, h, +1);
    EXPECT_EQ(PlayerOptions::crosshairColour(), CrosshairColour::HighContrast);
    GetParam().step(*this, h, -1);
    GetParam().step(*this, h, -1);
    GetParam().step(*this, h, -1);
    EXPECT_EQ(PlayerOptions::crosshairColour(), CrosshairColour::HighContrast) << "left from the first wraps";
    EXPECT_EQ(Page().activeElement, DisplaySettings::kColourRow);
}

// Has to stand before the cases below, whose lambdas call it.
void Tap(engine::testing::Harness& h, KeyCode k) { h.Tap(static_cast<int>(k)); }

INSTANTIATE_TEST_SUITE_P(Ways, DisplayPageInput,
                         ::testing::Values(WayCase{"ArrowKeys",
                                                   [](DisplayPage&, engine::testing::Harness& h, int d) {
                                                       Tap(h, d > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
                                                   }},
                                           WayCase{"Wasd", [](DisplayPage&, engine::testing::Harness& h,
                                                              int d) { Tap(h, d > 0 ? KeyCode::D : KeyCode::A); }},
                                           WayCase{"GamepadDpad",
                                                   [](DisplayPage&, engine::testing::Harness& h, int d) {
                                                       auto* player = engine::InputMapper::Instance().GetPlayer(0);
                                                       // The test calls this step five times. The pad is
                                                       // connected on the first call only, and later calls
                                                       // find it already with the player.
                                                       if (player->joystickCount() == 0)
                                                           player->AddController(h.input().ConnectGamepad());
                                                       engine::Joystick& pad = *player->joysticks().front();
                                                       const auto b =
                                                           d > 0 ? GamepadButton::DPadRight : GamepadButton::DPadLeft;
                                                       pad.SetButton(b, true);
                                                       h.Frames(1);
                                                       // Released and given a frame of its own, so that the
                                                       // next step with the same button counts as a new
                                                       // press.
                                                       pad.SetButton(b, false);
                                                       h.Frames(1);
                                                   }},
                                           WayCase{"PointerOnTheArrows",
                                                   [](DisplayPage&, engine::testing::Harness& h, int d) {
                                                       h.Click(d > 0 ? "CrosshairColourMore" : "CrosshairColourLess");
                                                   }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DisplayPage, APointerOpensThePageWorksItsRowsAndLeavesByItsBackButton) {
    Load("Settings");
    h.Click("DisplayButton");
    h.Frames(1);
    ASSERT_EQ(Current(), "DisplaySettings");
    h.Frames(1);
    h.Click("ReducedMotionLabel");
    EXPECT_EQ(Page().activeElement, DisplaySettings::kMotionRow);
    EXPECT_FALSE(PlayerOptions::reducedMotion()) << "a caption only highlights";
    h.Click("ReducedMotionValue");
    EXPECT_TRUE(PlayerOptions::reducedMotion());
    h.Click("BackButton");
    h.Frames(1);
    EXPECT_EQ(Current(), "Settings");
}

// Up from the first row lands on the back button and up again on vibration; two downs then pass
// the back button and come round to full screen. W and the down arrow are mixed, so both sets of
// keys are used.
TEST_F(DisplayPage, UpAndDownWalkTheRowsAndTheBackButtonInACircle) {
    Load("DisplaySettings");
    Press(KeyCode::W);
    EXPECT_EQ(Page().activeElement, DisplaySettings::kBackButtonRow);
    Press(KeyCode::W);
    EXPECT_EQ(Page().activeElement, DisplaySettings::kVibrationRow);
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Page().activeElement, DisplaySettings::kFullScreenRow);
}

// A value the store cannot hold as a choice (an old or damaged file) reads as the default.
TEST_F(DisplayPage, ADamagedStoredChoiceShowsTheDefaultAndSaysSo) {
    std::vector<std::string> lines;
    // Set before the page loads, to catch what is logged while the stored values are read.
    engine::Debug::SetSink([&](engine::Debug::Level, const std::string& l) { lines.push_back(l); });
    PlayerPrefs::SetInt("CrosshairColour", 42);
    PlayerPrefs::SetFloat("CrosshairSize", 1.5f);
    Load("DisplaySettings");
    // The sink writes to a local vector by reference, so it must be gone before the test returns.
    // An ASSERT placed between the two calls could leave it behind.
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(h.TextOf("CrosshairColourValue"), Manager().GetString("settings_crosshair_red"));
    EXPECT_EQ(h.TextOf("CrosshairSizeValue"), Manager().GetString("settings_size_normal"));
    int said = 0;
    // Counts lines that name the colour key; a line about the size alone does not add to the sum.
    for (const auto& l : lines) said += l.find("CrosshairColour") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1) << "one line, not one a frame";
}

}  // namespace
}  // namespace game
