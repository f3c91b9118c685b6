// Each player's kind of controller in the match, with player 1 on a gamepad claimed in the menu
// and player 2 arriving on the keyboard or a second gamepad: neither player takes the other's.
#include <string>

#include "tests/game/multiplayer/MatchFixture.h"

namespace game::testing {
namespace {

using JoystickType = GameManager::JoystickType;

struct KindsCase {
    const char* name;
    Pairing player2;
    JoystickType p2Kind;
};

void PrintTo(const KindsCase& c, std::ostream* os) { *os << c.name; }

class MatchControllerKinds : public MatchTest, public ::testing::WithParamInterface<KindsCase> {};

TEST_P(MatchControllerKinds, EachPlayerKeepsTheKindOfItsOwnControls) {
    const KindsCase& c = GetParam();
    GamepadForPlayer1();
    Load();
    Join(c.player2);
    EXPECT_EQ(gm->controllers.p1Joystick, JoystickType::GamePad);
    EXPECT_EQ(gm->controllers.p2Joystick, c.p2Kind);
    auto& mapper = engine::InputMapper::Instance();
    EXPECT_TRUE(mapper.GetPlayer(0)->HasJoystick(*pad1));
    EXPECT_EQ(mapper.GetPlayer(0)->joystickCount(), 1);
    if (pad2) {
        EXPECT_TRUE(mapper.GetPlayer(1)->HasJoystick(*pad2));
        EXPECT_FALSE(mapper.GetPlayer(0)->HasJoystick(*pad2));
    } else {
        EXPECT_EQ(mapper.GetPlayer(1)->joystickCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Player2, MatchControllerKinds,
                         ::testing::Values(KindsCase{"OnTheKeyboard", Pairing::OneKeyboardShared,
                                                     JoystickType::KeyboardMouse},
                                           KindsCase{"OnASecondGamepad", Pairing::TwoGamepads, JoystickType::GamePad}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
