// What reaches the match from outside: the game manager's entry points and forwarders, and the
// key names of the countdown's controls in every language.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/multiplayer/MatchKeyRow.h"
#include "game/play/AmmoCrate.h"
#include "tests/game/multiplayer/MatchFixture.h"

namespace game::testing {
namespace {

using engine::SceneManager;

// Calls the match through the game manager's router instead of through input, and checks that each
// call reaches the right match and the right player, and is ignored when it comes at the wrong
// time. A second group lays out the countdown's rows of key names in seven languages and measures
// them. Both groups use the fixture's Load first, since the router and the rows need the match
// scene to exist.
class MatchRoutes : public MatchTest {};

TEST_F(MatchRoutes, TheManagersEntryPointsReachTheRegisteredMatch) {
    Load();
    ASSERT_EQ(gm->router.Match(), mm);
    EXPECT_EQ(gm->router.Live(), LiveController::Match);
    EXPECT_FALSE(gm->router.SinglePlayer());
    ToStartScreen();
    EXPECT_FALSE(gm->router.IsMultiplayerGameOver());
    gm->router.BeginMultiplayerGame();
    EXPECT_TRUE(gm->session.InPlay());
    EXPECT_TRUE(h.IsShown("ReadySteadyGo"));
    // The start time serves as proof that the match was not begun again. The three frames that
    // follow move the clock on, so a restart would leave a different value.
    const float started = mm->clock.startTime;
    h.Frames(3);
    gm->router.BeginMultiplayerGame();  // a second begin while the match runs changes nothing
    EXPECT_EQ(mm->clock.startTime, started);
    mm->GameOver();
    EXPECT_TRUE(gm->router.IsMultiplayerGameOver());
    gm->ExitMultiplayer();
    h.Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_FALSE(gm->multiplayer);
}

TEST_F(MatchRoutes, TheLevelForwardersActOnTheRightPlayer) {
    Load();
    BeginAndPlay();
    // The router counts players from 1, so 2 means player 2. Checking the other player after the
    // call catches a swapped or shared target.
    gm->router.LevelChangeWeapon(2);
    EXPECT_EQ(mm->player2.hand.current, 1);
    EXPECT_EQ(mm->player1.hand.current, 0);
    gm->router.LevelLeftStickMovement(2, 0.25f, -0.5f);
    EXPECT_EQ(mm->player2.camera->deltaX, 0.25f);
    EXPECT_EQ(mm->player2.camera->deltaY, -0.5f);
    EXPECT_EQ(mm->player1.camera->deltaX, 0.0f);

    // Fire for player 2 goes to player 2's published crosshair.
    Enemy& e = PlaceEnemy(UnderCrosshair(2));
    h.Frames(2);
    gm->router.LevelFire(false, 2);
    EXPECT_GT(mm->player2.score.points, 0);
    EXPECT_GT(e.damageFraction(), 0.0f);
    EXPECT_EQ(mm->player1.score.points, 0);

    // Weapon 2 is not the one in player 2's hand, which is 1 after the change above, so the crate
    // has to fill more than the current weapon.
    const int p2Ammo = mm->player2.hand.weapons[2]->ammo;
    gm->router.LevelHitAmmoCrate(2);
    EXPECT_GT(mm->player2.hand.weapons[2]->ammo, p2Ammo);

    gm->router.LevelPause();
    EXPECT_TRUE(gm->session.Paused());
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    // The number of recorded shots must stay as it is, which shows that the router's fire is
    // refused while paused and not merely that it missed.
    const int shots = static_cast<int>(mm->player2.score.shots.size());
    gm->router.LevelFire(false, 2);
    EXPECT_EQ(static_cast<int>(mm->player2.score.shots.size()), shots) << "no fire while paused";
}

// A pause accepted here would stop time behind a start screen that has no pause menu open, so the
// request must leave the time scale at 1.
TEST_F(MatchRoutes, PauseAskedForBeforeTheMatchBeginsDoesNotFreezeTheStartScreen) {
    Load();
    ToStartScreen();
    gm->router.LevelPause();
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(h.IsShown("PauseMenu"));
}

// ---- The key names on the countdown's panels ----

class KeyNames : public MatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyNames, FitTheirRowsInEveryLanguage) {
    Load();
    gm->ChangeLanguage(GetParam());
    for (MatchKeyRow* row : engine::FindObjectsOfType<MatchKeyRow>(true)) {
        // Laid out again by hand so that the caps are measured with the words of the language just
        // set.
        row->Layout();
        const float width = row->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x;
        const MatchKeyRow::Cap& last = row->caps.back();
        const auto* rt = last.element->GetComponent<engine::RectTransform>();
        // The anchored position is the middle of the cap, so half its width is added to reach the
        // right edge: a cap 40 wide at 100 ends at 120. Only the last cap is measured, as it ends
        // the row.
        EXPECT_LE(rt->anchoredPosition.x + rt->sizeDelta.x / 2, width)
            << row->gameObject().name << " in " << GetParam() << (last.label ? ": " + last.label->text : "");
        for (const MatchKeyRow::Cap& cap : row->caps) {
            if (!cap.label) continue;
            EXPECT_NE(cap.label->text, "####") << "a key name without its text";
        }
    }
}

// The language doubles as the test's name, so a failure says at once which one does not fit.
INSTANTIATE_TEST_SUITE_P(Languages, KeyNames,
                         ::testing::Values("English", "French", "German", "Spanish", "Italian", "Portuguese", "Dutch"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace game::testing
