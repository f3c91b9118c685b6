// The completed scene and the credits played through their scenes.
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/ui/CompletedScene.h"
#include "game/ui/Credits.h"
#include "tests/game/screens/ScreensFixture.h"

namespace game {
namespace {

using engine::KeyCode;

// Plays the completed scene and the credits from loading to leaving, with simulated presses and
// time. The completed scene moves in steps: the fireworks start, the continue button appears after
// a delay, and only then does Fire lead to the level select. The credits have no such wait, and
// each kind of press tried returns to the menu. Texts are compared with the manager's strings, so
// the checks hold for the language in use.
class Completed : public ScreensTest {
protected:
    // Looks the scene object up on each call, so it can only be used after Load and before the
    // scene is left.
    CompletedScene& Scene() { return h.Find<CompletedScene>(); }
};

TEST_F(Completed, TheFanfarePlaysOnceHoweverLongTheSceneryStaysDown) {
    Load("CompletedScene");
    // Longer than the ten seconds the next test allows for the fireworks to start, so the fanfare
    // has had time to play again if nothing stopped it.
    h.RunFor(12.0f);
    EXPECT_EQ(TimesPlayed("fanfare"), 1);
    EXPECT_TRUE(Scene().fireworksStarted);
}

TEST_F(Completed, ContinueWaitsThreeSecondsIntoTheFireworksThenFireLeavesForLevelSelect) {
    Load("CompletedScene");
    ASSERT_TRUE(h.RunUntil([&] { return Scene().fireworksStarted; }, 10));
    EXPECT_TRUE(h.IsShown("Congratulations"));
    EXPECT_EQ(h.TextOf("Congratulations"), Manager().GetString("congrats"));
    // This press comes right after the start of the fireworks. It must be dropped and not saved
    // up, or the scene would be left as soon as the delay is over.
    Press(KeyCode::Space);
    EXPECT_FALSE(h.IsShown("ContinueButton")) << "Fire in the first seconds of fireworks does nothing";
    EXPECT_EQ(Current(), "CompletedScene");
    // The limit covers the three-second delay with half a second to spare.
    ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("ContinueButton"); }, 3.5f));
    EXPECT_GT(Scene().fireworksTime, CompletedScene::kContinueDelay);
    Press(KeyCode::Space);
    EXPECT_EQ(Current(), "LevelSelectScene");
}

// One way of leaving the credits. The key is an int and not a KeyCode, which leaves room for a
// value that stands for no key.
struct AnyPress {
    const char* name;
    int key;  // -1: a mouse click
};
class CreditsExit : public ScreensTest, public ::testing::WithParamInterface<AnyPress> {};

TEST_P(CreditsExit, AnyButtonReturnsToTheMenu) {
    Load("Credits");
    // The credits run for a few frames first, and the assertion proves that they have not ended by
    // themselves, so the change of scene comes from the press.
    h.Frames(5);
    ASSERT_EQ(Current(), "Credits");
    if (GetParam().key < 0) {
        h.input().Click({960, 300});
        h.Frames(2);
    } else {
        Press(static_cast<KeyCode>(GetParam().key));
    }
    EXPECT_EQ(Current(), "MainMenu");
}

// Most cases press a key that has a use elsewhere in the game. F has none by default, so it shows
// that the credits react to the key itself and not to a bound action.
INSTANTIATE_TEST_SUITE_P(Presses, CreditsExit,
                         ::testing::Values(AnyPress{"Fire", static_cast<int>(KeyCode::Space)},
                                           AnyPress{"Return", static_cast<int>(KeyCode::Return)},
                                           AnyPress{"Escape", static_cast<int>(KeyCode::Escape)},
                                           AnyPress{"UnboundKey", static_cast<int>(KeyCode::F)},
                                           AnyPress{"ChangeWeapon", static_cast<int>(KeyCode::Tab)},
                                           AnyPress{"Click", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, CreditsShowEveryLineInTheCurrentLanguage) {
    Load("Credits");
    const std::pair<const char*, const char*> lines[] = {
        {"DevLabel", "credits_dev"},         {"DevProDir", "credits_dev_pd"},  {"DevLeadPro", "credits_dev_lp"},
        {"PubLabel", "credits_pub"},         {"PubMD", "credits_pub_md"},      {"PubSD", "credits_pub_sd"},
        {"PubOps", "credits_pub_om"},        {"PubLeadTester", "credits_pub_lt"}, {"PubTester", "credits_pub_te"},
        {"PubJnTesters", "credits_pub_jt"}};
    for (const auto& [label, key] : lines) {
        const std::string text = Manager().GetString(key);
        // A missing string reads as "####". Label and string would then both hold that mark and
        // still be equal, so it has to be ruled out separately.
        EXPECT_NE(text, "####") << key;
        EXPECT_EQ(h.TextOf(label), text) << label;
    }
    EXPECT_EQ(Manager().currentScene, "Credits");
}

}  // namespace
}  // namespace game
