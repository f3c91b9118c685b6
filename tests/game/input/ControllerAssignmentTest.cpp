// Gamepads find their players by being pressed: the first pad pressed is player 1's, the next
// one pressed player 2's; a pad nobody has pressed belongs to nobody until every player holds one.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/Player.h"
#include "game/setup/GameManagerBuilder.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

using engine::GamepadButton;
using engine::InputMapper;
using engine::Joystick;

// The tests hand no pad to a player themselves: they connect and press pads on the harness, let
// frames run, then ask the input mapper's players what they hold.
class ControllerAssignmentTest : public ::testing::Test {
protected:
    engine::testing::Harness h;

    ControllerAssignmentTest() {
        engine::Debug::SetDevelopmentBuild(false);
        h.Register("MainMenu", [](engine::Scene& s) { AddGameManager(s); });
        h.LoadScene("MainMenu");
        h.Frames(1);
    }
    // Press and release both come before the next frame, so a press has to count even though the
    // button is already up again.
    void Press(Joystick& pad, GamepadButton b = GamepadButton::A) {
        pad.SetButton(b, true);
        pad.SetButton(b, false);
        h.Frames(2);
    }
    /// Which player (1 or 2) holds the pad; 0 for nobody.
    static int HolderOf(const Joystick& pad) {
        // The mapper counts players from 0 and the tests from 1, so a pad held at index 1 gives 2,
        // which leaves 0 free for nobody.
        for (int i = 0; i < 2; ++i)
            if (InputMapper::Instance().GetPlayer(i)->HasJoystick(pad)) return i + 1;
        return 0;
    }
    static int PadsOf(int player) { return InputMapper::Instance().GetPlayer(player - 1)->joystickCount(); }
};

TEST_F(ControllerAssignmentTest, PadsGoToThePlayersInTheOrderTheyArePressedNotTheOrderTheyArrived) {
    // The helpers use players 0 and 1 without a null check, so the test stops here if there are
    // fewer.
    ASSERT_GE(InputMapper::Instance().playerCount(), 2);
    Joystick& first = h.input().ConnectGamepad("Gamepad One");
    Joystick& second = h.input().ConnectGamepad("Gamepad Two");
    h.Frames(2);
    EXPECT_EQ(HolderOf(first), 0) << "connected is not claimed";
    EXPECT_EQ(HolderOf(second), 0);

    // The pad that connected last is pressed first; handing pads out by arrival would make its
    // holder 2, not 1.
    Press(second, GamepadButton::DPadDown);
    EXPECT_EQ(HolderOf(second), 1);
    EXPECT_EQ(HolderOf(first), 0) << "a pad nobody pressed stays free while player 2 has none";

    Press(second, GamepadButton::B);
    EXPECT_EQ(PadsOf(1), 1) << "player 1 pressing again takes nothing more";
    EXPECT_EQ(PadsOf(2), 0) << "and is not player 2 arriving";

    Press(first, GamepadButton::X);
    EXPECT_EQ(HolderOf(first), 2);
    EXPECT_EQ(HolderOf(second), 1);
}

TEST_F(ControllerAssignmentTest, OnceBothPlayersHoldAPadALateOneGoesToNobody) {
    Joystick& one = h.input().ConnectGamepad("Gamepad One");
    h.Frames(1);
    Press(one);
    Joystick& two = h.input().ConnectGamepad("Gamepad Two");
    h.Frames(1);
    Press(two);
    // The late pad proves something only once both players hold one, so these are assertions that
    // end the test.
    ASSERT_EQ(HolderOf(one), 1);
    ASSERT_EQ(HolderOf(two), 2);
    Joystick& late = h.input().ConnectGamepad("Gamepad Three");
    h.Frames(1);
    Press(late);
    EXPECT_EQ(HolderOf(late), 0);
    // The counts show that the late press did not cost either player a pad.
    EXPECT_EQ(PadsOf(1), 1);
    EXPECT_EQ(PadsOf(2), 1);
}

}  // namespace
}  // namespace game
