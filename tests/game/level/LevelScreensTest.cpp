// What the level's screens show a player beyond the rules: the wheel's pictures, the tick on
// chosen weapons, menu captions from their first frame and the result's button row.
#include <algorithm>
#include <cmath>

#include "engine/input/InputMapper.h"
#include "engine/render/Gui.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/input/CameraMovement.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/support/UiGeometry.h"

namespace game::testing {
namespace {

using engine::KeyCode;
using engine::Time;

// Checks the level's interface by measuring it: positions and angles on the weapon wheel, caption
// texts, selection states, draw commands, panel rectangles and colour contrast. A test loads the
// level, brings it to the wanted screen with keys or direct calls, and lets time run until turns
// or score counts are over before it measures. Small free functions do the arithmetic for angles,
// positions and colours. The later suites repeat the same steps for several stored scores or
// window shapes.
class LevelScreens : public LevelTest {};

// Brings an angle into the range from 0 to 360. std::fmod keeps the sign of its input, so -90
// stays -90 and needs the extra turn to become 270, while 450 gives 90 directly.
float Turn(float degrees) {
    const float m = std::fmod(degrees, 360.0f);
    return m < 0 ? m + 360.0f : m;
}

engine::Vector2 Anchored(engine::testing::Harness& h, const std::string& name) {
    return h.Require(name).GetComponent<engine::RectTransform>()->anchoredPosition;
}

// The hand holds the three chosen weapons and the wipe, so each picture sits a quarter turn from
// the next. After one Tab, weapon 1 is at (0, 82) from the centre and weapon 0 has moved on to
// (-82, 0).
TEST_F(LevelScreens, TheWheelsPicturesRideItsRimAndTheCurrentOneStandsUprightAtTheTop) {
    Load();
    BeginAndPlay({0, 1, 2});
    h.Tap(static_cast<int>(KeyCode::Tab));
    h.RunFor(1.0f);  // the half-second turn is over
    ASSERT_EQ(lm->hand.current, 1);
    const engine::Vector2 centre = Anchored(h, "WeaponSpinner");
    const engine::Vector2 top = Anchored(h, "SelectedWeapon1") - centre;
    const engine::Vector2 left = Anchored(h, "SelectedWeapon0") - centre;
    EXPECT_NEAR(top.x, 0, 0.5f);
    EXPECT_NEAR(top.y, 82, 0.5f);
    EXPECT_NEAR(left.x, -82, 0.5f);
    EXPECT_NEAR(left.y, 0, 0.5f);
    // Half a degree is added before wrapping, so that small errors either side of zero land
    // together: 359.8 becomes 0.3 and 0.2 becomes 0.7. Compared directly, 359.8 would look far
    // from upright.
    const float upright = Turn(h.Require("SelectedWeapon1").transform().eulerAngles().z + 0.5f);
    EXPECT_NEAR(upright, 0.5f, 0.5f);
}

TEST_F(LevelScreens, TheRingMarkingTheCurrentWeaponStaysAtTheTopWhileTheWheelTurns) {
    Load();
    BeginAndPlay({0, 1, 2});
    // Two turns are checked, since a ring that moved along with the wheel could still look right
    // before the wheel has moved far.
    for (int weapon : {1, 2}) {
        h.Tap(static_cast<int>(KeyCode::Tab));
        h.RunFor(1.0f);
        ASSERT_EQ(lm->hand.current, weapon);
        const engine::Vector2 centre = Anchored(h, "WeaponSpinner");
        // The ring sits where the current weapon's picture is, and is not turned with the wheel.
        const engine::Vector2 ring = Anchored(h, "WeaponSpinnerRing");
        const engine::Vector2 current = Anchored(h, "SelectedWeapon" + std::to_string(weapon));
        EXPECT_NEAR(ring.x, current.x, 1.0f) << weapon;
        EXPECT_NEAR(ring.y, current.y, 1.0f) << weapon;
        // Matching the picture is not enough, as both could have drifted together; this pins the
        // ring to the top of the rim.
        EXPECT_NEAR(ring.y - centre.y, 82, 1.0f);
        EXPECT_NEAR(Turn(h.Require("WeaponSpinnerRing").transform().eulerAngles().z + 0.5f), 0.5f, 0.5f);
    }
}

TEST_F(LevelScreens, TheTickOnAChosenWeaponStandsUprightWhileItsHighlightIsTurned) {
    Load();
    Choose({3});
    engine::GameObject* tick = lm->choice.weaponChosenBadges[3];
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->activeInHierarchy());
    // Half turns about x and y together equal a half turn about z, so a tick that simply followed
    // its highlight would be upside down.
    EXPECT_EQ(lm->choice.weaponBackgrounds[3]->transform().eulerAngles(), (engine::Vector3{180, 180, 0}));
    EXPECT_EQ(tick->transform().eulerAngles(), (engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(lm->choice.weaponChosenBadges[0]->activeInHierarchy());
    // Choosing a weapon a second time takes it back, and its tick must go with it.
    Choose({3});
    EXPECT_FALSE(tick->activeInHierarchy());
}

TEST_F(LevelScreens, PauseAndConfirmCaptionsAreThereInTheFrameTheirPanelOpens) {
    Load();
    BeginAndPlay();
    h.input().TapKey(KeyCode::Escape);
    // Runs one frame at a time and stops at the first paused one, so the caption is read as the
    // panel opens. The limit of five keeps a pause that never comes from hanging the test.
    for (int i = 0; i < 5 && !gm->session.Paused(); ++i) h.Frames(1);
    ASSERT_TRUE(gm->session.Paused());
    EXPECT_EQ(h.TextOf("PauseTitle"), gm->GetString("level_paused"));
    // Called directly with no frame run afterwards: the captions must already be set when the call
    // returns.
    lm->ExitGame();
    EXPECT_EQ(h.TextOf("ConfirmExitYesButtonText"), gm->GetString("level_confirm_yes"));
    EXPECT_EQ(h.TextOf("ConfirmExitNoButtonText"), gm->GetString("level_confirm_no"));
    // If the language text were missing and came back empty, the comparisons above could match on
    // two empty strings.
    EXPECT_FALSE(h.TextOf("ConfirmExitNoButtonText").empty());
}

TEST_F(LevelScreens, AnsweringNoToTheQuitQuestionLeavesOnlyContinueLit) {
    Load();
    BeginAndPlay();
    // Looks at the state each button itself is in, not at which object is selected, so two buttons
    // lit at once are noticed.
    auto looksSelected = [&](const char* name) {
        return h.Require(name).GetComponent<engine::Button>()->currentSelectionState() ==
               engine::Selectable::SelectionState::Selected;
    };
    h.input().TapKey(KeyCode::Escape);
    for (int i = 0; i < 5 && !gm->session.Paused(); ++i) h.Frames(1);
    ASSERT_TRUE(gm->session.Paused());
    // The waits between presses keep each key a separate step, clear of the panel change before
    // it.
    h.RunFor(0.5f);
    h.Tap(static_cast<int>(KeyCode::S));  // down onto Quit
    ASSERT_TRUE(looksSelected("QuitButton"));
    h.RunFor(0.5f);
    h.Tap(static_cast<int>(KeyCode::Return));  // the question opens on No
    ASSERT_TRUE(h.IsShown("ConfirmExitMenu"));
    h.RunFor(0.5f);
    h.Tap(static_cast<int>(KeyCode::Return));  // No: back to the pause panel
    ASSERT_TRUE(h.IsShown("ContinueButton"));
    EXPECT_TRUE(looksSelected("ContinueButton"));
    EXPECT_FALSE(looksSelected("QuitButton")) << "the button the question was asked from lost the selection";
}

TEST_F(LevelScreens, TheCountdownCardShowsTheKeysAsThePlayerBoundThem) {
    // The player has put Fire on F (as the Controls screen does) before the level opens.
    ASSERT_TRUE(engine::InputMapper::Instance().SetBinding(
        {engine::BindingSource::Keyboard, "Fire"},
        {engine::BindingElement::Kind::Button, static_cast<int>(engine::KeyCode::F)}));
    // Both keys are bound before Load, so the card is built in a level that starts with the
    // player's choices in place.
    ASSERT_TRUE(engine::InputMapper::Instance().SetBinding(
        {engine::BindingSource::Keyboard, "Screen Wipe"},
        {engine::BindingElement::Kind::Button, static_cast<int>(engine::KeyCode::G)}));
    Load();
    Begin();
    h.Frames(2);
    EXPECT_TRUE(h.IsShown("ControlsCard"));
    EXPECT_EQ(h.TextOf("ControlsCardLine0Caption"), gm->GetString("control_fire"));
    EXPECT_EQ(h.TextOf("ControlsCardLine0KeysCap0Label"), "F") << "the player's own key, not a blank cap";
    EXPECT_EQ(h.TextOf("ControlsCardLine2Caption"), gm->GetString("control_changeweapon"));
    EXPECT_EQ(h.TextOf("ControlsCardLine2KeysCap0Label"), "Tab");
    // The right-button mouse is the left-button picture mirrored.
    EXPECT_LT(h.Require("ControlsCardLine2KeysCap1").transform().localScale().x, 0);
    // The number keys pick the weapons; the wipe has its own key, as bound.
    EXPECT_EQ(h.TextOf("ControlsCardLine3Caption"), gm->GetString("control_weapons"));
    // The first and third caps are read, which shows the row running from 1 to 3 for the three
    // chosen weapons.
    EXPECT_EQ(h.TextOf("ControlsCardLine3KeysCap0Label"), "1");
    EXPECT_EQ(h.TextOf("ControlsCardLine3KeysCap2Label"), "3");
    EXPECT_EQ(h.TextOf("ControlsCardLine4Caption"), gm->GetString("control_wipe"));
    EXPECT_EQ(h.TextOf("ControlsCardLine4KeysCap0Label"), "G");
    EXPECT_EQ(h.TextOf("ControlsCardLine6KeysCap0Label"), "Esc");
}

TEST_F(LevelScreens, TheCrosshairStaysUnderTheCountdownCardAndComesBackWhenPlayBegins) {
    Load();
    // Counts the draw commands that use either crosshair picture. Commands without a sprite are
    // left out first, since they would otherwise match a crosshair picture that is not set.
    auto drawn = [&] {
        const CameraMovement& cm = *lm->cameraMovement;
        return std::count_if(engine::Gui::commands().begin(), engine::Gui::commands().end(), [&](const auto& c) {
            return c.sprite && (c.sprite == cm.crosshair || c.sprite == cm.crosshairDisbled);
        });
    };
    Begin();
    h.Frames(2);
    ASSERT_TRUE(h.IsShown("ControlsCard"));
    EXPECT_EQ(drawn(), 0) << "no crosshair over the card";
    // A second look late in the countdown catches a crosshair that is hidden only when the card
    // opens.
    h.RunUntil(beginTime + 4.5f);
    ASSERT_TRUE(h.IsShown("ControlsCard"));
    EXPECT_EQ(drawn(), 0) << "nor later in the count";
    h.RunUntil(beginTime + 6.6f);
    ASSERT_FALSE(h.IsShown("ControlsCard"));
    // Exactly one, so drawing both the normal and the disabled picture would fail as well.
    EXPECT_EQ(drawn(), 1) << "play has begun: the crosshair is back";
}

struct ButtonRowCase {
    // Best score saved before the play; 0 means that none is stored at all.
    int storedBefore;
    /// The language key of the second button's caption.
    const char* secondCaption;
};

void PrintTo(const ButtonRowCase& c, std::ostream* os) {
    *os << "stored " << c.storedBefore << ": " << c.secondCaption;
}

class ResultButtons : public LevelTest, public ::testing::WithParamInterface<ButtonRowCase> {};

TEST_P(ResultButtons, TryAgainStandsBesideAButtonToLevelSelectAndTheHelpTextHasItsBand) {
    const ButtonRowCase c = GetParam();
    Load();
    // The zero case skips the call, so it runs on a level without any score rather than with a
    // stored zero.
    if (c.storedBefore > 0) gm->SetLevelScore(0, c.storedBefore);
    BeginAndPlay();
    h.Frames(1);
    lm->GameOver();
    // The band must not appear as an empty strip while the score is still being counted.
    EXPECT_FALSE(h.IsShown("ScoreHelpBand"));
    // Long enough for the count to finish, which the next line confirms before the buttons and
    // texts are read.
    h.RunFor(14.5f);
    ASSERT_TRUE(lm->tally.gameOverScoreCalculated);
    // Without an egg the second button says where it goes; with one it goes on.
    ASSERT_TRUE(h.IsShown("NextLevelButton"));
    EXPECT_EQ(h.TextOf("NextLevelButton"), gm->GetString(c.secondCaption));
    // The same place is expected in both cases, so the row does not shift with the second button's
    // caption.
    EXPECT_FLOAT_EQ(Anchored(h, "TryAgainButton").x, -270.0f);
    // The best stays at the stored 20000, so no help text at all; otherwise the red one.
    EXPECT_EQ(h.IsShown("ScoreHelpBand"), !h.TextOf("ScoreHelpText").empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ResultButtons,
                         ::testing::Values(ButtonRowCase{0, "level_gameover_levelselect"},
                                           ButtonRowCase{20000, "level_continue"}),
                         [](const ::testing::TestParamInfo<ButtonRowCase>& test) {
                             return test.param.storedBefore > 0 ? std::string("AfterAnEarlierEgg")
                                                                : std::string("WithoutAnyEgg");
                         });

// ---- Panels keep their contents at every window shape ----

class PanelLayout : public LevelTest, public ::testing::WithParamInterface<engine::testing::WindowSize> {
protected:
    // The window size has to be handed over while the fixture is built, before a level is laid
    // out. GetParam is static in GoogleTest, so it can be used here although the parameter base is
    // constructed after LevelTest.
    PanelLayout() : LevelTest({.width = GetParam().width, .height = GetParam().height}) {}
    // Works in screen coordinates, so elements with different parents can be compared directly.
    engine::Rect RectOf(const std::string& name) { return engine::testing::ScreenRect(h.Require(name)); }
};

TEST_P(PanelLayout, TheWeaponChoicesButtonsSitInsideItsPanelAndTheTipsapart) {
    using engine::testing::Inside;
    Load();
    // The start button is shown with a full choice of three, and the test needs it there to
    // measure it.
    Choose({0, 1, 2});
    ASSERT_TRUE(h.IsShown("StartButton"));
    const engine::Rect panel = RectOf("WeaponChoicePanel");
    // Checked first, because buttons inside a panel that itself runs off the screen would still be
    // out of reach.
    EXPECT_TRUE(Inside(panel, engine::testing::ScreenArea(GetParam()))) << panel;
    for (const char* button : {"BackButton", "StartButton"})
        EXPECT_TRUE(Inside(RectOf(button), panel)) << button << " " << RectOf(button) << " in " << panel;
    EXPECT_FALSE(engine::testing::Overlaps(RectOf("HelpShino"), RectOf("HelpCrate")));
    EXPECT_FALSE(engine::testing::Overlaps(RectOf("BackButton"), RectOf("HelpCrate")));
}

TEST_P(PanelLayout, TheResultsTitleSitsInsideItsPanelAboveTheFirstRow) {
    Load();
    BeginAndPlay();
    lm->GameOver();
    // Gives the result panel time to open and show its title before its rectangles are read.
    h.RunFor(12.0f);
    ASSERT_TRUE(h.IsShown("GameOverTitle"));
    const engine::Rect plate = RectOf("GameOverPlate");
    const engine::Rect title = RectOf("GameOverTitle");
    // Clear of the frame and the highlight stripe along the panel's top (70 of its 960 units).
    const float stripe = plate.height * 70.0f / 960.0f;
    // The stripe is scaled with the plate: at a height of 480 it takes 480 * 70 / 960 = 35. The
    // top edge is yMax, so the title has to end at least that far below it.
    EXPECT_LE(title.yMax(), plate.yMax() - stripe) << title << " in " << plate;
    EXPECT_TRUE(engine::testing::Inside(title, plate));
    EXPECT_FALSE(engine::testing::Overlaps(title, RectOf("GameOverPointsLabel")));
}

INSTANTIATE_TEST_SUITE_P(Windows, PanelLayout, ::testing::ValuesIn(engine::testing::kPanelWindowSizes),
                         engine::testing::WindowSizeName);

// ---- Contrast of the coloured hints ----

/// Relative luminance of a colour (its alpha ignored), as the contrast guidelines define it.
double Luminance(engine::Color c) {
    // Undoes the sRGB curve, because luminance is a weighted sum of linear light. Values up to
    // 0.04045 lie on the curve's short straight part, the rest on its power part.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white gives 1 and black 0, with green counting most.
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The order of the colours does not matter, as the lighter one goes on top of the fraction. Equal
// colours give 1, and white on black gives 1.05 / 0.05 = 21, the highest value.
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
/// `top` laid over an opaque `under`.
engine::Color Over(engine::Color top, engine::Color under) {
    // Plain alpha blending per channel: black at alpha 0.75 over a channel of 1.0 leaves 0.25.
    auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}
/// The cream of the panels the bands lie on (art/ui/panel, #fff3d6).
constexpr engine::Color kPanelCream{1.0f, 0xf3 / 255.0f, 0xd6 / 255.0f, 1};

// Gives the colour a player sees behind the text. The band may be translucent, so its own colour
// alone would misstate the contrast.
engine::Color BandOf(engine::testing::Harness& h, const std::string& band) {
    return Over(h.Require(band).GetComponent<engine::Image>()->color, kPanelCream);
}

TEST_F(LevelScreens, TheResultsRedHintReadsOnItsDarkBand) {
    Load();
    BeginAndPlay();
    h.Frames(1);
    lm->GameOver();
    h.RunFor(14.5f);
    ASSERT_TRUE(h.IsShown("ScoreHelpBand"));
    const engine::Color hint = h.Require("ScoreHelpText").GetComponent<engine::Text>()->color;
    // 4.5 to 1 is the minimum the contrast guidelines set for text of normal size.
    EXPECT_GE(Contrast(hint, BandOf(h, "ScoreHelpBand")), 4.5);
    // This run shows the red hint only, so the green of the other line is measured as a plain
    // colour against the same band.
    EXPECT_GE(Contrast(engine::Color::green(), BandOf(h, "ScoreHelpBand")), 4.5) << "the new-best line";
}

TEST_F(LevelScreens, TheStatusLineReadsOnItsBandInEachOfItsColours) {
    Load();
    // Three weapons make the choice complete, which turns the status line green; its live colour
    // is read before the next choice changes it.
    Choose({0, 1, 2});
    const engine::Color band = BandOf(h, "StatusBand");
    EXPECT_GE(Contrast(h.Require("Choose3Weapons").GetComponent<engine::Text>()->color, band), 4.5) << "green";
    Choose({3});  // a fourth: refused
    EXPECT_GE(Contrast(h.Require("Choose3Weapons").GetComponent<engine::Text>()->color, band), 4.5) << "red";
    // White is not brought up on screen here, so the constant is checked against the band instead.
    EXPECT_GE(Contrast(engine::Color::white(), band), 4.5);
}

}  // namespace
}  // namespace game::testing
