// A level learns what its player holds: the keyboard and mouse, a gamepad, or the set-top box
// remote, claimed in the menu before the level opens.
#include <string>

#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "game/setup/GameManagerBuilder.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using JoystickType = GameManager::JoystickType;

enum class Hands { KeyboardAndMouse, Gamepad, Remote };

struct KindCase {
    const char* name;
    Hands hands;
    JoystickType kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ControllerKind : public LevelTest, public ::testing::WithParamInterface<KindCase> {
protected:
    /// Plugs in a gamepad, or the remote with the hardware type of the set-top box's own remote.
    engine::Joystick& Connect(Hands hands) {
        engine::JoystickInfo info;
        info.name = info.hardwareName = hands == Hands::Remote ? "Remote" : "Gamepad";
        info.hardwareTypeGuid = hands == Hands::Remote ? "bc043dba-df07-4135-929c-5b4398d29579" : "usb-gamepad";
        engine::Joystick& j = engine::InputMapper::Instance().ConnectJoystick(info);
        h.Frames(1);
        return j;
    }
    void Press(engine::Joystick& pad) {
        pad.SetButton(engine::GamepadButton::A, true);
        pad.SetButton(engine::GamepadButton::A, false);
        h.Frames(2);
    }
};

TEST_P(ControllerKind, TheLevelTakesTheKindOfTheControllerPlayer1Claimed) {
    const KindCase& c = GetParam();
    // The menu before the level, where a press claims a controller for player 1.
    h.Register("MainMenu", [](engine::Scene& s) { AddGameManager(s); });
    h.LoadScene("MainMenu");
    h.Frames(1);
    if (c.hands != Hands::KeyboardAndMouse) {
        engine::Joystick& mine = Connect(c.hands);
        Press(mine);
        ASSERT_TRUE(engine::InputMapper::Instance().GetPlayer(0)->HasJoystick(mine));
        // Then the other kind, pressed after player 1's: player 2 holds it, and it is not player 1's kind.
        engine::Joystick& other = Connect(c.hands == Hands::Remote ? Hands::Gamepad : Hands::Remote);
        Press(other);
        ASSERT_TRUE(engine::InputMapper::Instance().GetPlayer(1)->HasJoystick(other));
    }
    Load();
    EXPECT_EQ(gm->controllers.p1Joystick, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Controllers, ControllerKind,
                         ::testing::Values(KindCase{"KeyboardAndMouse", Hands::KeyboardAndMouse,
                                                    JoystickType::KeyboardMouse},
                                           KindCase{"Gamepad", Hands::Gamepad, JoystickType::GamePad},
                                           KindCase{"Remote", Hands::Remote, JoystickType::SiriRemote}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
