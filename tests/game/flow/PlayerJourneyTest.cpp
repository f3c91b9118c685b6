// A player's way through the game with the keyboard alone: the main menu, level select, a
// level played to its result by the bot, on to the next level, and back out to the menu.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "game/autoplay/AutoplayDirector.h"
#include "game/bonus/BonusScene.h"
#include "game/core/GameManager.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/ui/CreditsScene.h"
#include "game/ui/LevelSelectScene.h"
#include "game/ui/MainMenuScene.h"
#include "game/ui/SettingsScene.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::SceneManager;

class PlayerJourney : public ::testing::Test {
protected:
    engine::testing::Harness h;

    PlayerJourney() {
        engine::Debug::SetDevelopmentBuild(false);
        RegisterMainMenuScene();
        RegisterLevelSelectScene();
        RegisterLevelScene();
        RegisterBonusScene();
        RegisterSettingsScene();
        RegisterCreditsScene();
    }

    bool ArrivesAt(const std::string& scene, float seconds = 5) {
        return h.RunUntil([&] { return SceneManager::activeSceneName() == scene; }, seconds);
    }
    void Press(KeyCode key) {
        h.Tap(static_cast<int>(key));
        h.RunFor(0.5f);  // menus ignore input for a moment after a press
    }
};

TEST_F(PlayerJourney, FromTheMenuThroughALevelToTheNextOne) {
    h.LoadScene("MainMenu");
    h.RunFor(0.5f);
    Press(KeyCode::Return);  // Play is selected when the menu opens
    ASSERT_TRUE(ArrivesAt("LevelSelectScene")) << SceneManager::activeSceneName();
    h.RunFor(1);

    AutoplaySettings bot{.accuracy = 1.0f, .reportResult = false};
    auto& director = AutoplayDirector::Install(bot);  // a bot plays every level from now on
    Press(KeyCode::Return);                           // the carousel opens on the first level
    ASSERT_TRUE(ArrivesAt("LevelScene"));
    EXPECT_EQ(GameManager::instance->progress.level(), 0);

    auto finished = [&] {
        auto* lm = engine::FindObjectOfType<LevelManager>();
        return lm && lm->tally.gameOverScoreCalculated;
    };
    ASSERT_TRUE(h.RunUntil(finished, 400));
    auto& lm = h.Find<LevelManager>();
    EXPECT_GT(lm.tally.totalScore, 0);
    EXPECT_EQ(GameManager::instance->GetLevelScore(0), lm.tally.totalScore);  // stored as the new best
    director.settings.accuracy = -1;

    // A sharp player earns the first level's egg, and the result then selects the next-level
    // button: Return goes on to level select with the second level open.
    ASSERT_GE(lm.tally.totalScore, GameManager::instance->progress.ScoreNeededForEggs(1, 0));
    h.RunFor(1);
    Press(KeyCode::Return);
    ASSERT_TRUE(ArrivesAt("LevelSelectScene"));
    EXPECT_EQ(GameManager::instance->LastUnlockedLevel(), 1);
    h.RunFor(1);
    Press(KeyCode::Escape);
    EXPECT_TRUE(ArrivesAt("MainMenu"));
}

TEST_F(PlayerJourney, ProgressOutlivesARestartOfTheProgram) {
    h.LoadScene("MainMenu");
    h.Frames(2);
    GameManager::instance->SetLevelScore(0, 40000);
    GameManager::instance->saveLoad->PerformAutoSave();
    h.ReopenPreferences();
    EXPECT_EQ(GameManager::instance->GetLevelScore(0), 40000);
    EXPECT_EQ(GameManager::instance->GetLevelScoreInEggs(0), 2);
}

}  // namespace
}  // namespace game
