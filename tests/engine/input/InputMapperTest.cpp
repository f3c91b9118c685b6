// The input mapper on the shipped configuration: presses in exactly one frame, axis sides,
// custom controllers, controller events and joystick assignment.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/input/InputFixture.h"
#include "tests/support/ParamName.h"

namespace engine::testing {
namespace {

// Feeds simulated device reports to a mapper loaded with the shipped configuration and reads the
// outcome through its players by action name. The tests therefore depend on the bindings in that
// configuration, such as Space for "Fire". Each Frame call closes the previous frame, runs the
// given events and updates the mapper, and the checks after it describe that frame; a call without
// events tells a held control from a new press. A pad has to be connected and then given to a
// player, by hand or by automatic assignment, before it drives that player's actions.
class Mapper : public InputFixture {
protected:
    // Loading happens here and not in a constructor because a fatal failure in SetUp makes
    // GoogleTest skip the test body, so no test runs on a mapper without players.
    void SetUp() override { LoadShipped(); }

    // Each call connects another pad, and the mapper keeps it. The reference must not be used
    // after that pad is disconnected, so tests that need the id later copy it first.
    Joystick& Pad(const std::string& name = "Pad") {
        return mapper.ConnectJoystick({.name = name, .hardwareName = name, .hardwareTypeGuid = "gamepad-guid"});
    }
};

TEST_F(Mapper, ShippedConfigurationHasEveryActionTwoPlayersAndTheTiltController) {
    ASSERT_TRUE(mapper.isReady());
    ASSERT_GE(mapper.playerCount(), 2);
    EXPECT_EQ(P(0).name(), "Player0");
    EXPECT_EQ(P(1).name(), "Player1");
    ::testing::internal::CaptureStderr();
    // Asking for an unknown action prints a warning, so an empty capture proves that all eleven
    // names exist. The values themselves do not matter and are thrown away.
    for (const char* action : {"Fire", "Back", "Pause", "Change Weapon", "Realign", "Move Horizontal", "Move Vertical",
                               "Move LS Horizontal", "Move LS Vertical", "Tilt Horizontal", "Tilt Vertical"})
        (void)P(0).GetAxis(action);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "an action of the game is missing";
    EXPECT_NE(P(0).GetCustomControllerWithTag("TiltController"), nullptr);
    EXPECT_EQ(P(0).joystickCount(), 0);
    const auto lines = P(0).DescribeBindings();
    // Whole lines are compared, so this also pins the wording and the order of the two sides that
    // DescribeBindings produces.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "keyboard: Fire <- Space"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "joystick: Move Horizontal <- +DPadRight / -DPadLeft"),
              lines.end());
}

// The press is frame 1, frames 2 to 4 report nothing new, frame 5 releases and frame 6 is quiet.
// Down is true in frame 1 alone, held in frames 1 to 4, and up in frame 5 alone.
TEST_F(Mapper, ButtonIsPressedOnlyInTheFrameOfThePressAndHeldAcrossFrames) {
    Frame([] { InputFeed::KeyDown(KeyCode::Space); });
    EXPECT_TRUE(P(0).GetButtonDown("Fire"));
    EXPECT_TRUE(P(0).GetButtonDown("Fire")) << "reading twice in a frame must not consume the press";
    EXPECT_TRUE(P(0).GetButton("Fire"));
    for (int frame = 2; frame <= 4; ++frame) {
        Frame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_FALSE(P(0).GetButtonDown("Fire"));
        EXPECT_TRUE(P(0).GetButton("Fire"));
    }
    Frame([] { InputFeed::KeyUp(KeyCode::Space); });
    EXPECT_TRUE(P(0).GetButtonUp("Fire"));
    EXPECT_FALSE(P(0).GetButton("Fire"));
    Frame();
    EXPECT_FALSE(P(0).GetButtonUp("Fire"));
}

TEST_F(Mapper, KeyBoundTwiceAndReadRawIsOnePressOfTheAction) {
    // D and Right Arrow both drive "Tilt Horizontal"; Escape drives both "Back" and "Pause".
    Frame([] {
        InputFeed::KeyDown(KeyCode::D);
        InputFeed::KeyDown(KeyCode::RightArrow);
        InputFeed::KeyDown(KeyCode::Escape);
    });
    // The raw key is read before the player's actions to show that the raw read does not use up
    // the press.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(P(0).GetButtonDown("Tilt Horizontal"));
    // Two keys pushing the same side give 1, not 2.
    EXPECT_FLOAT_EQ(P(0).GetAxis("Tilt Horizontal"), 1.0f);
    EXPECT_TRUE(P(0).GetButtonDown("Back"));
    EXPECT_TRUE(P(0).GetButtonDown("Pause"));
    Frame([] { InputFeed::KeyUp(KeyCode::D); });  // Right Arrow still held
    // The action as a whole stays held while one of its keys is down, so letting go of D is
    // neither a new press nor a release.
    EXPECT_FALSE(P(0).GetButtonDown("Tilt Horizontal"));
    EXPECT_FALSE(P(0).GetButtonUp("Tilt Horizontal"));
    EXPECT_FALSE(P(0).GetButtonDown("Back"));
}

struct SideCase {
    const char* what;
    KeyCode key;
    const char* action;
    // Both are false when the key does not drive this action for the first player.
    bool positiveDown, negativeDown;
    float value;
};

// Mapper already derives from the GoogleTest base class, so the parameter comes from the interface
// class; TestWithParam would bring in a second copy of that base.
class AxisSides : public Mapper, public ::testing::WithParamInterface<SideCase> {};

TEST_P(AxisSides, EachSideOfAnAxisIsPressedOnceAndOnlyItsOwnSide) {
    const SideCase& c = GetParam();
    Frame([&] { InputFeed::KeyDown(c.key); });
    EXPECT_EQ(P(0).GetButtonDown(c.action), c.positiveDown);
    EXPECT_EQ(P(0).GetNegativeButtonDown(c.action), c.negativeDown);
    EXPECT_FLOAT_EQ(P(0).GetAxis(c.action), c.value);
    Frame();  // still held: no second press
    EXPECT_FALSE(P(0).GetButtonDown(c.action));
    EXPECT_FALSE(P(0).GetNegativeButtonDown(c.action));
    EXPECT_FLOAT_EQ(P(0).GetAxis(c.action), c.value);
}

// Left Arrow appears twice on purpose: for the first player it pushes "Tilt Horizontal" to -1 and
// must leave "Move Horizontal" at 0.
INSTANTIATE_TEST_SUITE_P(Keys, AxisSides,
                         ::testing::Values(SideCase{"S down", KeyCode::S, "Move Vertical", false, true, -1},
                                           SideCase{"W up", KeyCode::W, "Move Vertical", true, false, 1},
                                           SideCase{"A left", KeyCode::A, "Move Horizontal", false, true, -1},
                                           SideCase{"D right", KeyCode::D, "Move LS Horizontal", true, false, 1},
                                           SideCase{"Left arrow", KeyCode::LeftArrow, "Tilt Horizontal", false, true,
                                                    -1},
                                           SideCase{"Left arrow moves player 2 not player 1", KeyCode::LeftArrow,
                                                    "Move Horizontal", false, false, 0}),
                         [](const auto& test) {
                             std::string n = test.param.what;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold. "S down" becomes "S_down".
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

struct StickCase {
    float raw;
    float value;
    bool negativeDown;
};

class StickDeadZone : public Mapper, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickDeadZone, StickReadsZeroAtRestAndPressesItsSideOnceWhenPushed) {
    Joystick& pad = Pad();
    // Without this the pad would drive nobody, since automatic assignment is not switched on here.
    P(0).AddController(pad);
    const StickCase c = GetParam();
    Frame([&] { pad.SetAxis(GamepadAxis::LeftY, c.raw); });
    EXPECT_FLOAT_EQ(P(0).GetAxis("Move LS Vertical"), c.value);
    EXPECT_EQ(P(0).GetNegativeButtonDown("Move LS Vertical"), c.negativeDown);
    // Holds for all the cases: three push the negative side, and the positive 0.1 lies inside the
    // dead zone.
    EXPECT_FALSE(P(0).GetButtonDown("Move LS Vertical"));
    // The stick reports nothing in this frame and keeps its last value, so -0.8 is still pushed
    // but no longer new.
    Frame();
    EXPECT_FALSE(P(0).GetNegativeButtonDown("Move LS Vertical")) << "a held stick presses once";
}

INSTANTIATE_TEST_SUITE_P(Values, StickDeadZone,
                         ::testing::Values(StickCase{-0.1f, 0, false}, StickCase{-0.3f, -0.3f, false},
                                           StickCase{-0.8f, -0.8f, true}, StickCase{0.1f, 0, false}),
                         [](const auto& test) { return "Raw" + ::engine::testing::NumberName(test.param.raw); });

TEST_F(Mapper, JoystickPressShorterThanAFrameIsPressedOnceAndMirroredAsRawKey) {
    Joystick& pad = Pad();
    P(0).AddController(pad);
    // Press and release both arrive before the mapper reads. The press must still show in this
    // frame, and the release is put off to the next one.
    Frame([&] {
        pad.SetButton(GamepadButton::A, true);
        pad.SetButton(GamepadButton::A, false);
        pad.SetAxis(GamepadAxis::LeftX, -0.6f);
    });
    EXPECT_TRUE(P(0).GetButtonDown("Fire"));
    EXPECT_TRUE(pad.GetButtonDown(static_cast<int>(GamepadButton::A)));
    // One button shows up as two raw keys, one for any joystick and one for joystick number 1.
    // That number counts from 1, while the id of the first pad is 0.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(1, 0)));
    EXPECT_FLOAT_EQ(Input::GetAxis("x axis"), -0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxis("leftstick1horizontal"), -0.6f);
    Frame();
    EXPECT_FALSE(P(0).GetButton("Fire"));
    EXPECT_TRUE(P(0).GetButtonUp("Fire"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
}

TEST_F(Mapper, UnassignedJoystickDrivesNoPlayer) {
    Joystick& pad = Pad();
    Frame([&] { pad.SetButton(GamepadButton::A, true); });
    // The pad itself registers the press, so the false results below come from the missing
    // assignment and not from a lost event.
    EXPECT_TRUE(pad.GetAnyButtonDown());
    EXPECT_FALSE(mapper.IsJoystickAssigned(pad));
    EXPECT_FALSE(P(0).GetButtonDown("Fire"));
    EXPECT_FALSE(P(1).GetButtonDown("Fire"));
}

TEST_F(Mapper, CustomControllerAxesDriveTiltAndAreClampedToOne) {
    CustomController* tilt = mapper.FindCustomController("TiltController");
    ASSERT_NE(tilt, nullptr);
    // Captured by reference in the handler, so assigning a new value between frames changes what
    // the next update feeds.
    float fed = 0.3f;
    // Fed from the input-sources event, as the crosshair does: the value counts in the same frame.
    auto handle = mapper.inputSourcesUpdated.Subscribe([&] {
        tilt->SetAxisValue("Acceleration X", fed);
        // Axes can be set by name or by index; index 0 is the one behind "Tilt Vertical".
        tilt->SetAxisValue(0, -0.2f);
    });
    Frame();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Tilt Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(P(0).GetAxis("Tilt Vertical"), -0.2f);
    EXPECT_FLOAT_EQ(P(1).GetAxis("Tilt Horizontal"), 0.0f) << "player 2 does not hold the tilt controller";
    // Beyond the range on purpose: 1.7 must read as 1.
    fed = 1.7f;
    Frame();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Tilt Horizontal"), 1.0f);
    // Nothing feeds the controller from here on. The 1 that the second player reads below is the
    // value the controller kept from the frame before.
    mapper.inputSourcesUpdated.Unsubscribe(handle);
    // Shared with player 2 without taking it from player 1.
    P(1).AddController(*tilt);
    Frame();
    EXPECT_FLOAT_EQ(P(1).GetAxis("Tilt Horizontal"), 1.0f);
    EXPECT_EQ(P(0).GetCustomControllerWithTag("TiltController"), tilt);
}

TEST_F(Mapper, ConnectAndDisconnectEventsFireAndUnsubscribeStopsThem) {
    std::vector<std::string> log;
    // Builds a handler with its own label. The label is copied into the inner function because the
    // parameter is gone once this call returns; the log is shared by reference.
    auto note = [&](const char* what) {
        return [&log, what](const ControllerStatus& s) {
            log.push_back(std::string(what) + " " + s.name + " " + std::to_string(s.controllerId) + " " +
                          ControllerTypeName(s.controllerType));
        };
    };
    auto connected = mapper.controllerConnected.Subscribe(note("connected"));
    // The handler looks the joystick up by id and dereferences the result, so the mapper has to
    // send this event while the pad is still registered and still held by its player.
    auto pre = mapper.controllerPreDisconnect.Subscribe([&](const ControllerStatus& s) {
        // Still usable while it is about to go.
        log.push_back("pre " + s.name +
                      (mapper.IsJoystickAssigned(*mapper.GetJoystick(s.controllerId)) ? " assigned" : ""));
    });
    auto gone = mapper.controllerDisconnected.Subscribe(note("disconnected"));

    Joystick& a = Pad("Pad A");
    P(0).AddController(a);
    // Copied now because the reference is no longer valid after the disconnect.
    const int aId = a.id();
    mapper.DisconnectJoystick(aId);
    EXPECT_EQ(mapper.GetJoystick(aId), nullptr);
    EXPECT_EQ(P(0).joystickCount(), 0);

    mapper.controllerConnected.Unsubscribe(connected);
    mapper.controllerPreDisconnect.Unsubscribe(pre);
    mapper.controllerDisconnected.Unsubscribe(gone);
    // A second pad comes and goes with no subscribers left, so it must add nothing to the log.
    mapper.DisconnectJoystick(Pad("Pad B").id());

    const std::vector<std::string> expected{"connected Pad A 0 Joystick", "pre Pad A assigned",
                                            "disconnected Pad A 0 Joystick"};
    EXPECT_EQ(log, expected);
}

TEST_F(Mapper, AutomaticAssignmentGivesEachNewJoystickToTheFirstPlayerWithoutOne) {
    Joystick& early = Pad("Early");  // connected while assignment is manual
    EXPECT_FALSE(mapper.IsJoystickAssigned(early));
    // Switching this on also hands out pads that are already connected, which is how the early pad
    // reaches the first player.
    mapper.SetAutoAssignJoysticks(true);
    EXPECT_TRUE(P(0).HasJoystick(early));
    Joystick& second = Pad("Second");
    EXPECT_TRUE(P(1).HasJoystick(second));
    EXPECT_FALSE(P(0).HasJoystick(second));
    Joystick& third = Pad("Third");
    EXPECT_FALSE(mapper.IsJoystickAssigned(third)) << "every player already has one";

    // Manual assignment shares without taking it from its owner.
    P(0).AddController(second);
    EXPECT_TRUE(P(1).HasJoystick(second));
    EXPECT_EQ(P(0).joystickCount(), 2);

    // The first player held two pads and keeps the shared second one, which the other player holds
    // as well. Nobody is without a pad, so the replacement has no one to go to.
    mapper.DisconnectJoystick(early.id());
    Joystick& replacement = Pad("Replacement");
    EXPECT_FALSE(mapper.IsJoystickAssigned(replacement)) << "player 1 still holds the second pad";
}

TEST_F(Mapper, MouseButtonsCountOnlyWhileThePlayerHasTheMouse) {
    Frame([] { InputFeed::MouseButtonDown(0); });
    EXPECT_FALSE(P(0).GetButtonDown("Fire"));
    // The button goes up in the same frame that grants the mouse, so the next frame brings a fresh
    // press rather than one held over from before.
    Frame([&] {
        InputFeed::MouseButtonUp(0);
        P(0).SetHasMouse(true);
    });
    Frame([] { InputFeed::MouseButtonDown(0); });
    EXPECT_TRUE(P(0).GetButtonDown("Fire"));
}

TEST_F(Mapper, ACategorySwitchedOffReadsAsNothingUntilSwitchedOnAgain) {
    // The arrows pan player 1's view; a match hands them to player 2.
    Frame([] { InputFeed::KeyDown(KeyCode::LeftArrow); });
    ASSERT_FLOAT_EQ(P(0).GetAxis("Tilt Horizontal"), -1.0f);
    // The arrow key stays physically down. Switching its category off therefore looks like a
    // release to the action, which is why the negative side reports up in the next frame.
    P(0).SetCategoryEnabled("ArrowKeys", false);
    EXPECT_FALSE(P(0).IsCategoryEnabled("ArrowKeys"));
    Frame();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Tilt Horizontal"), 0.0f);
    EXPECT_TRUE(P(0).GetNegativeButtonUp("Tilt Horizontal"));
    Frame([] { InputFeed::KeyDown(KeyCode::A); });
    EXPECT_FLOAT_EQ(P(0).GetAxis("Tilt Horizontal"), -1.0f) << "bindings outside the category still read";
    // A is let go first, so the -1 read after switching the category on can come only from the
    // arrow.
    Frame([] { InputFeed::KeyUp(KeyCode::A); });
    P(0).SetCategoryEnabled("ArrowKeys", true);
    Frame();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Tilt Horizontal"), -1.0f) << "the held arrow reads again";
    EXPECT_FLOAT_EQ(P(1).GetAxis("Move LS Horizontal"), 0.0f) << "player 2 has no keyboard until given one";
    P(1).SetHasKeyboard(true);
    Frame();
    EXPECT_FLOAT_EQ(P(1).GetAxis("Move LS Horizontal"), -1.0f);
}

TEST_F(Mapper, AnyButtonIncludesKeysBoundToNothing) {
    Frame([] { InputFeed::KeyDown(KeyCode::Q); });
    EXPECT_TRUE(P(0).GetAnyButtonDown());
    Frame();
    EXPECT_FALSE(P(0).GetAnyButtonDown());
    Joystick& pad = Pad();
    P(0).AddController(pad);
    // Guide stands for a pad button with no action, as Q does for the keyboard.
    Frame([&] { pad.SetButton(GamepadButton::Guide, true); });
    EXPECT_TRUE(P(0).GetAnyButtonDown());
}

TEST_F(Mapper, UnknownActionReadsAsNothingWithOneWarning) {
    // Space is down, so a misspelt name that still found "Fire" would read as pressed and fail the
    // checks.
    Frame([] { InputFeed::KeyDown(KeyCode::Space); });
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(P(0).GetButtonDown("Fier"));
    EXPECT_FALSE(P(0).GetButton("Fier"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"Fier\""), std::string::npos);
    // The first and last positions are equal when the text occurs once. They would also be equal
    // if it were absent, which the check before this one rules out.
    EXPECT_EQ(err.find("Fier"), err.rfind("Fier")) << "warned more than once";
}

TEST(MapperPlayers, OutOfRangePlayerIsNull) {
    InputMapper mapper;
    ASSERT_EQ(mapper.LoadFromFile(kShippedConfig), "");
    EXPECT_EQ(mapper.GetPlayer(-1), nullptr);
    // Valid indexes run from 0 to the count minus one, so the count itself is the first one past
    // the end.
    EXPECT_EQ(mapper.GetPlayer(mapper.playerCount()), nullptr);
    EXPECT_EQ(mapper.GetPlayer("Player1"), mapper.GetPlayer(1));
}

}  // namespace
}  // namespace engine::testing
