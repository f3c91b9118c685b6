/*
 * Opens the achievements and leaderboards screens over a running game core and reads the overlay
 * back by object path: its texts, its sprites and which parts exist. Progress and scores go in
 * first through the controller and the game manager, then ShowAchievements() or ShowLeaderboard()
 * asks for a screen. The overlay is built in a later frame, so tests run Frames(1) before they
 * look at it. Closing has two sides, the overlay going away and the client's request returning to
 * None.
 */
#include <gtest/gtest.h>

#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Achievement.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementGooglePlay.h"
#include "game/services/AchievementTexts.h"
#include "game/services/AchievementsOf.h"
#include "game/services/ServicesScreens.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

class Screens : public testing::GameCoreTest {
protected:
    ServicesScreens& screens() { return *gm().gameObject().GetComponent<ServicesScreens>(); }
    // Paths start below the overlay's Panel. The result is nullptr both when no overlay is up and
    // when the part is missing, so a test that expects a part to be absent also needs a sign that
    // the screen is open.
    engine::GameObject* At(const std::string& path) {
        return screens().overlay() ? screens().overlay()->Find("Panel/" + path) : nullptr;
    }
    // A missing object gives a marker with its path instead of an empty string, so it can't pass
    // for a label that is there but blank, and the failure message says what was not found.
    std::string TextOf(const std::string& path) {
        engine::GameObject* o = At(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
    std::string SpriteOf(const std::string& path) {
        engine::GameObject* o = At(path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    engine::GameServices& client() { return AchievementPlatformOf(gm())->Client(); }
    AchievementController& achievements() { return *AchievementsOf(gm()); }
    // A negative index turns into a huge one in the cast, so at() throws for it as for any index
    // past the end.
    const Achievement& Record(const std::string& title) {
        return *achievements().achievements.at(
            static_cast<std::size_t>(achievements().AchievementIndexForTitle(title)));
    }
    // Cards are numbered by the achievement's place in the controller's list: index 3 with child
    // "Name" gives "Card3/Name". An empty child means the card itself.
    std::string Card(const std::string& title, const std::string& child) {
        const std::string card = "Card" + std::to_string(achievements().AchievementIndexForTitle(title));
        return child.empty() ? card : card + "/" + child;
    }
    // Adds one step per call, as play does, rather than writing the count into the record.
    void Report(const std::string& title, int times) {
        for (int i = 0; i < times; ++i) achievements().RecordProgress(title, 1, false);
    }
};

TEST_F(Screens, ACardInProgressShowsItsNameWhatItTakesAndTheCountBehindAPadlock) {
    Report("enemy_tank", 3);
    // The language changes before the screen opens, so the card's texts are built in German from
    // the start.
    gm().ChangeLanguage("German");
    achievements().ShowAchievements();
    Frames(1);
    ASSERT_TRUE(ServicesScreens::IsOpen());
    EXPECT_EQ(TextOf("Badge/Title"), gm().GetString("services_achievements"));
    const Achievement& tank = Record("enemy_tank");
    EXPECT_EQ(TextOf(Card("enemy_tank", "Name")), gm().GetString("achievement_go_to_shell_tanks"));
    const std::string description = TextOf(Card("enemy_tank", "Description"));
    EXPECT_NE(description.find(std::to_string(tank.goal)), std::string::npos) << description;
    EXPECT_EQ(description.find('{'), std::string::npos) << "the goal fills its place: " << description;
    EXPECT_EQ(TextOf(Card("enemy_tank", "Progress")), "3 / " + std::to_string(tank.goal));
    EXPECT_NE(At(Card("enemy_tank", "Bar/Fill")), nullptr);
    EXPECT_EQ(SpriteOf(Card("enemy_tank", "Icon")), "lock");
    EXPECT_EQ(SpriteOf(Card("enemy_tank", "")), "services_card_dim");
    EXPECT_EQ(At(Card("enemy_tank", "Check")), nullptr);
}

TEST_F(Screens, AnEarnedCardGlowsWithATrophyAndATickInsteadOfACount) {
    // One achievement met in a single step and one that counts up to a goal must look the same
    // once earned.
    Report("level1", 1);
    Report("enemy_bunker", Record("enemy_bunker").goal + 2);  // counting on past the goal
    achievements().ShowAchievements();
    Frames(1);
    for (const char* title : {"level1", "enemy_bunker"}) {
        EXPECT_EQ(SpriteOf(Card(title, "")), "services_card") << title;
        EXPECT_EQ(SpriteOf(Card(title, "Icon")), "icon_achievements") << title;
        EXPECT_NE(At(Card(title, "Check")), nullptr) << title;
        EXPECT_EQ(At(Card(title, "Progress")), nullptr) << title;
    }
    EXPECT_EQ(At(Card("marksmen", "Progress")), nullptr) << "a one-off has no count to show";
    EXPECT_EQ(SpriteOf(Card("marksmen", "Icon")), "lock");
}

TEST_F(Screens, TheCountComesFromTheStoredProgressEvenWhileSignedOut) {
    // Signed out, the client takes no progress, so a count of 5 after the second restart can only
    // come from the game's own store.
    LaunchOptions::current().offline = true;
    Restart();
    Report("enemy_ninja", 5);
    gm().saveLoad->PerformAutoSave();  // the end of a level saves
    Restart();                         // a new run reads the stored counts back
    achievements().ShowAchievements();
    Frames(1);
    EXPECT_EQ(TextOf(Card("enemy_ninja", "Progress")), "5 / " + std::to_string(Record("enemy_ninja").goal));
    EXPECT_EQ(TextOf("SignedOut"), gm().GetString("services_signedout"));
}

struct DescriptionCase {
    const char* language;
};
// Screens already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EveryDescription : public Screens, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(EveryDescription, SaysWhatItTakesInTheLanguage) {
    gm().ChangeLanguage(GetParam().language);
    for (const Achievement* a : achievements().achievements) {
        const std::string text = AchievementTexts::Description(*a);
        // "####" is treated as the sign of a text missing in this language.
        EXPECT_NE(text, "####") << a->title;
        EXPECT_EQ(text.find(AchievementTexts::kGoalPlaceholder), std::string::npos) << a->title;
        // Only achievements that count towards a goal must name the number; a one-off may leave it
        // out.
        if (AchievementTexts::Counts(*a)) {
            EXPECT_NE(text.find(std::to_string(a->goal)), std::string::npos) << a->title << ": " << text;
        }
        EXPECT_NE(AchievementTexts::Name(*a), "####") << a->title;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryDescription,
                         ::testing::Values(DescriptionCase{"English"}, DescriptionCase{"French"},
                                           DescriptionCase{"German"}, DescriptionCase{"Spanish"},
                                           DescriptionCase{"Italian"}, DescriptionCase{"Portuguese"},
                                           DescriptionCase{"Dutch"}),
                         [](const auto& test) { return std::string(test.param.language); });

TEST_F(Screens, LeaderboardsShowBestScoresByLevelTitleInTwoColumns) {
    // Row numbers are one above level indexes, because Row0 is the bonus game: level index 14 is
    // Row15, and the badge in Row1 reads "1".
    gm().SetLevelScore(14, 51000);
    achievements().ShowLeaderboard(std::nullopt);
    Frames(1);
    EXPECT_EQ(TextOf("Badge/Title"), gm().GetString("services_leaderboards"));
    EXPECT_EQ(TextOf("Row15/Name"), gm().GetString("level_the_riverbank"));
    EXPECT_EQ(TextOf("Row15/Value"), "51000");
    EXPECT_EQ(TextOf("Row0/Name"), gm().GetString("main_bonus"));
    EXPECT_EQ(TextOf("Row0/Value"), "\u2013") << "no score yet";
    EXPECT_EQ(TextOf("Row1/Badge/Number"), "1");
}

TEST_F(Screens, OneLeaderboardShowsItsBestAndHistory) {
    gm().SetLevelScore(0, 20000);
    gm().SetLevelScore(0, 30000);
    achievements().ShowLeaderboard(std::string("leaderboard_plain_crazy"));
    Frames(1);
    EXPECT_EQ(TextOf("Heading"), gm().GetString("level_plain_crazy"));
    EXPECT_EQ(TextOf("Best/Value"), "30000");
    // On the page of a single board the rows are its past scores, so Row0 here is the latest entry
    // and not the bonus game.
    EXPECT_EQ(TextOf("Row0/Value"), "30000");  // newest first
    EXPECT_EQ(TextOf("Row1/Value"), "20000");
}

TEST_F(Screens, OneLeaderboardWithoutAScoreSaysSoAcrossTheRow) {
    achievements().ShowLeaderboard(std::string("leaderboard_the_desert"));
    Frames(1);
    EXPECT_EQ(TextOf("Best/Name"), gm().GetString("services_none"));
    // The value label is there but blank, leaving the row to the message; a missing label would
    // have given the "<missing" marker.
    EXPECT_EQ(TextOf("Best/Value"), "");
    EXPECT_EQ(At("Row0"), nullptr);
}

TEST_F(Screens, TheLaunchOptionOpensItsScreenOnceOverTheFirstScene) {
    // The option is set before Restart() because it is acted on as the game starts.
    LaunchOptions::current().openScreen = "leaderboards";
    Restart();
    Frames(1);
    ASSERT_TRUE(ServicesScreens::IsOpen());
    EXPECT_EQ(TextOf("Badge/Title"), gm().GetString("services_leaderboards"));
    screens().Close();
    Frames(2);
    EXPECT_FALSE(ServicesScreens::IsOpen()) << "asked for once, not again after closing";
}

TEST_F(Screens, EscapeClosesIt) {
    achievements().ShowAchievements();
    Frames(1);
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(ServicesScreens::IsOpen());
    // Closing must also clear the request on the client, not just remove the overlay.
    EXPECT_EQ(client().RequestedScreen().screen, engine::ServicesScreen::None);
    EXPECT_EQ(screens().overlay(), nullptr);
}

TEST_F(Screens, TheCloseButtonAndAClickBesideThePanelCloseIt) {
    // The empty name stands for the backdrop. Its Blocker sits next to the Panel under the
    // overlay, out of reach of At(), which searches inside the Panel. The second pass also shows
    // that the screen opens again after being closed.
    for (const char* what : {"CloseButton", ""}) {
        achievements().ShowAchievements();
        Frames(1);
        ASSERT_TRUE(ServicesScreens::IsOpen());
        engine::GameObject* target = *what ? At(what) : screens().overlay()->Find("Blocker");
        ASSERT_NE(target, nullptr);
        target->GetComponent<engine::Button>()->Press();
        Frames(1);
        EXPECT_FALSE(ServicesScreens::IsOpen()) << (*what ? what : "the backdrop");
    }
}

TEST_F(Screens, ASceneChangeTakesTheOverlayAway) {
    achievements().ShowAchievements();
    Frames(1);
    engine::SceneManager::LoadScene("MainMenu");
    // Two frames give the scene change time to take effect; neither the overlay nor the request
    // may carry over into the new scene.
    Frames(2);
    EXPECT_FALSE(ServicesScreens::IsOpen());
    EXPECT_EQ(client().RequestedScreen().screen, engine::ServicesScreen::None);
}

}  // namespace
}  // namespace game
