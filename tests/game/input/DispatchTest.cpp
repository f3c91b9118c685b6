// The raw key dispatcher on the menu screens: the keys that leave settings and credits, and
// sticks read as levels that repeat at a walking pace instead of every frame.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "game/ui/CreditsScene.h"
#include "game/ui/SettingsScene.h"
#include "tests/game/ui/MenuFixture.h"

namespace game {
namespace {

using engine::KeyCode;

struct LeaveCase {
    const char* scene;
    KeyCode key;
};
class LeaveByKey : public MenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveByKey, TheKeyReturnsToTheMainMenu) {
    RegisterSettingsScene();
    RegisterCreditsScene();
    Load(GetParam().scene);
    h.input().KeyDown(GetParam().key);
    EXPECT_TRUE(ArrivesAt("MainMenu", 3));
}
INSTANTIATE_TEST_SUITE_P(Screens, LeaveByKey,
                         ::testing::Values(LeaveCase{"Settings", KeyCode::Escape},
                                           LeaveCase{"Credits", KeyCode::Escape},
                                           LeaveCase{"Credits", KeyCode::Return}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return std::string(c.scene) + "By" +
                                    (c.key == KeyCode::Escape   ? "Escape"
                                     : c.key == KeyCode::Return ? "Return"
                                                                : "OtherKey");
                         });

TEST_F(MenuTest, AHeldStickStepsThroughTheMenuAtAWalkingPace) {
    Load("MainMenu");
    h.input().SetAxis("y axis", -0.5f);
    h.Frames(1);
    EXPECT_EQ(Selected(), "MultiplayerButton");
    h.RunFor(0.2f);
    EXPECT_EQ(Selected(), "MultiplayerButton") << "a held stick must not race through the buttons";
    h.RunFor(0.15f);
    EXPECT_EQ(Selected(), "BonusButton");
    h.input().SetAxis("y axis", -0.2f);  // not beyond the threshold
    h.RunFor(0.5f);
    EXPECT_EQ(Selected(), "BonusButton");
}

}  // namespace
}  // namespace game
