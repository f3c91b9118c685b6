#include <gtest/gtest.h>

#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementGooglePlay.h"
#include "game/services/ServicesScreens.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

class Screens : public testing::GameCoreTest {
protected:
    ServicesScreens& screens() { return *gm().gameObject().GetComponent<ServicesScreens>(); }
    std::string TextOf(const std::string& path) {
        engine::GameObject* o = screens().overlay() ? screens().overlay()->Find(path) : nullptr;
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
    engine::GameServices& client() { return gm().achievementPlatform->Client(); }
};

TEST_F(Screens, AchievementListShowsNamesAndProgressInTheCurrentLanguage) {
    gm().achievementsController->RecordProgress("level1", 1, false);
    gm().achievementsController->RecordProgress("enemy_tank", 1, false);  // 1 of 10
    gm().ChangeLanguage("German");
    gm().achievementsController->ShowAchievements();
    Frames(1);
    ASSERT_TRUE(ServicesScreens::IsOpen());
    EXPECT_EQ(TextOf("Blocker/Panel/Title"), gm().GetString("services_achievements"));
    EXPECT_EQ(TextOf("Blocker/Panel/Row9Name"), gm().GetString("achievement_eggcellent"));
    EXPECT_EQ(TextOf("Blocker/Panel/Row9Value"), gm().GetString("services_unlocked"));
    EXPECT_EQ(TextOf("Blocker/Panel/Row8Value"), "10%");
    EXPECT_EQ(TextOf("Blocker/Panel/Row14Name"), gm().GetString("achievement_eggstraterrestrial"));
}

TEST_F(Screens, LeaderboardsShowBestScoresByLevelTitle) {
    gm().SetLevelScore(14, 51000);
    gm().achievementsController->ShowLeaderboard(std::nullopt);
    Frames(1);
    EXPECT_EQ(TextOf("Blocker/Panel/Row15Name"), gm().GetString("level_the_riverbank"));
    EXPECT_EQ(TextOf("Blocker/Panel/Row15Value"), "51000");
    EXPECT_EQ(TextOf("Blocker/Panel/Row0Value"), gm().GetString("services_none"));
}

TEST_F(Screens, OneLeaderboardShowsItsBestAndHistory) {
    gm().SetLevelScore(0, 20000);
    gm().SetLevelScore(0, 30000);
    gm().achievementsController->ShowLeaderboard(std::string("leaderboard_plain_crazy"));
    Frames(1);
    EXPECT_EQ(TextOf("Blocker/Panel/Title"), gm().GetString("level_plain_crazy"));
    EXPECT_EQ(TextOf("Blocker/Panel/Row0Value"), "30000");
    EXPECT_EQ(TextOf("Blocker/Panel/Row3Value"), "30000");  // newest first
    EXPECT_EQ(TextOf("Blocker/Panel/Row4Value"), "20000");
}

TEST_F(Screens, EscapeClosesIt) {
    gm().achievementsController->ShowAchievements();
    Frames(1);
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(ServicesScreens::IsOpen());
    EXPECT_EQ(client().RequestedScreen().screen, engine::ServicesScreen::None);
    EXPECT_EQ(screens().overlay(), nullptr);
}

TEST_F(Screens, AClickAnywhereClosesIt) {
    gm().achievementsController->ShowAchievements();
    Frames(1);
    screens().overlay()->Find("Blocker")->GetComponent<engine::Button>()->Press();
    Frames(1);
    EXPECT_FALSE(ServicesScreens::IsOpen());
}

TEST_F(Screens, SignedOutPlayerSeesTheScreenWithANote) {
    LaunchOptions::current().offline = true;
    Restart();
    gm().achievementsController->ShowAchievements();
    Frames(1);
    ASSERT_TRUE(ServicesScreens::IsOpen());
    EXPECT_EQ(TextOf("Blocker/Panel/SignedOut"), gm().GetString("services_signedout"));
}

TEST_F(Screens, ASceneChangeTakesTheOverlayAway) {
    gm().achievementsController->ShowAchievements();
    Frames(1);
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_FALSE(ServicesScreens::IsOpen());
    EXPECT_EQ(client().RequestedScreen().screen, engine::ServicesScreen::None);
}

}  // namespace
}  // namespace game
