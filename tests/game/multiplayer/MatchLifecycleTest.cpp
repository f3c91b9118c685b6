// The match from its countdown to the result: what the countdown holds back, pause, leaving,
// the end of the match, the count-up and the winner, and a gamepad that goes mid-match.
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/audio/SoundClass.h"
#include "engine/ui/Text.h"
#include "game/actors/Splats.h"
#include "tests/game/multiplayer/MatchFixture.h"

namespace game::testing {
namespace {

using engine::GamepadButton;
using engine::SceneManager;
using engine::Time;

// Plays matches through the real scene from the start screen onwards and checks what interrupts,
// holds back or ends them. The tests take the same road: Load sets gm and mm, the join and aiming
// helpers pass the panels, and Begin records beginTime, from which most waits are measured. The
// countdown fills the first six seconds after that, so a wait below 6 lands inside it and one
// above 6.5 lands in play. Tests that need a certain ending write ammunition, splat slots or
// scores straight into the match instead of playing for them.
class MatchLifecycle : public MatchTest {};

// Fire held down in the countdown swallows the other input of the same frame. The test makes the
// same weapon change twice, with and without Fire held, so only the held button can explain the
// difference.
TEST_F(MatchLifecycle, Player1HoldingFireInTheCountdownLosesThatFramesOtherInput) {
    Load();
    ToStartScreen();
    Begin();
    h.RunUntil(beginTime + 3.0f);
    // Space stays down until the KeyUp further on, so both taps that follow fall in frames with
    // Fire held.
    h.input().KeyDown(KeyCode::Space);
    h.Frames(2);
    Key(KeyCode::Tab);     // change weapon, in a frame with Fire held
    Key(KeyCode::Escape);  // and pause
    EXPECT_EQ(mm->player1.hand.current, 0);
    EXPECT_FALSE(gm->session.Paused());
    h.input().KeyUp(KeyCode::Space);
    h.Frames(2);
    // The same Tab now takes the hand from weapon 0 to 1 while the countdown is still showing, so
    // the countdown itself does not block a weapon change.
    Key(KeyCode::Tab);
    EXPECT_EQ(mm->player1.hand.current, 1) << "without Fire held the frame's input is handled";
    EXPECT_TRUE(h.IsShown("ReadySteadyGo"));
}

TEST_F(MatchLifecycle, PauseInTheCountdownStopsItAndContinueResumesItWhereItStood) {
    Load();
    ToStartScreen();
    Begin();
    h.RunUntil(beginTime + 2.5f);
    EXPECT_EQ(h.TextOf("ReadySteadyGoText"), "3");
    Key(KeyCode::Escape);
    ASSERT_TRUE(gm->session.Paused());
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    EXPECT_EQ(Selected(), "ContinueButton");
    // Unpaused, three more seconds would bring the countdown from 2.5 to 5.5, so an unchanged "3"
    // means that it really stood still.
    h.RunFor(3.0f);
    EXPECT_EQ(h.TextOf("ReadySteadyGoText"), "3") << "the countdown stands still while paused";
    Key(KeyCode::Escape);
    EXPECT_FALSE(gm->session.Paused()) << "Escape closes the pause menu, as Continue does";
    // Paused a second time so that both ways out of the menu, Escape and the button, are tried in
    // one countdown.
    Key(KeyCode::Escape);
    ASSERT_TRUE(gm->session.Paused());
    h.Click("ContinueButton");
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Game time at the moment of resuming. With 2.5 of the 6 seconds used up, 3.5 should remain;
    // the tolerance of 0.15 allows nine frames for the taps and the resume between the two pauses.
    const float resumed = Time::time();
    ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("ReadySteadyGo"); }, 6));
    EXPECT_NEAR(Time::time() - resumed, 6.0f - 2.5f, 0.15f) << "it goes on for the rest of its six seconds";
}

TEST_F(MatchLifecycle, NothingSoundsUnderThePauseMenuAndItAllGoesOnAfter) {
    using engine::SoundClass;
    // Adds up the playing sounds of four classes, so a result of 0 means that none of them is
    // heard.
    auto sounding = [&] {
        int n = 0;
        for (SoundClass c : {SoundClass::Weapon, SoundClass::Chicken, SoundClass::Jingle, SoundClass::Music})
            n += h.audio().PlayingCount(c);
        return n;
    };
    Load();
    BeginAndPlay();
    // A jingle on the game's own effect source, which outlives the scene, and the music.
    const engine::AudioClip* jingle = engine::Clips::Find("win");
    ASSERT_TRUE(jingle && gm->secondaryAudio);
    gm->secondaryAudio->PlayOneShot(*jingle);
    h.Frames(1);
    // Without a jingle already playing, the silence checked under the menu would say nothing about
    // it.
    ASSERT_GT(h.audio().PlayingCount(SoundClass::Jingle), 0);
    Key(KeyCode::Escape);
    ASSERT_TRUE(gm->session.Paused());
    EXPECT_EQ(sounding(), 0);
    h.RunFor(1.0f);
    EXPECT_EQ(sounding(), 0) << "nothing goes on under the menu";
    Key(KeyCode::Escape);
    ASSERT_FALSE(gm->session.Paused());
    // Exactly 1, since a second music source started on resuming would also count as music that
    // plays.
    EXPECT_EQ(h.audio().PlayingCount(SoundClass::Music), 1) << "the music picks up again";
    EXPECT_GT(h.audio().PlayingCount(SoundClass::Jingle), 0) << "and the jingle goes on where it stood";
}

// Losing the window is tried twice, once on the start screen, where it must not pause, and once in
// play, where it must.
TEST_F(MatchLifecycle, TheWindowGoingAwayPausesTheMatchButNotItsStartScreen) {
    Load();
    ToStartScreen();
    h.input().LoseFocus();
    h.Frames(1);
    EXPECT_FALSE(gm->session.Paused()) << "the start screen waits by itself";
    EXPECT_FALSE(h.IsShown("PauseMenu"));
    h.input().GainFocus();
    Begin();
    // Seven seconds is past the countdown, so this time the focus is lost in running play.
    h.RunUntil(beginTime + 7.0f);
    h.input().LoseFocus();
    h.Frames(1);
    ASSERT_TRUE(gm->session.Paused());
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    EXPECT_EQ(Selected(), "ContinueButton");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Focus returns and a second goes by with the match still paused: only the player's own
    // Continue may start it again.
    h.input().GainFocus();
    h.RunFor(1.0f);
    EXPECT_TRUE(gm->session.Paused()) << "coming back resumes nothing";
    h.Click("ContinueButton");
    EXPECT_FALSE(gm->session.Paused());
}

TEST_F(MatchLifecycle, ConfirmingExitStartsANewMatchOnANewLevelAtTheStartScreen) {
    Load(13);  // a level no draw gives: the new match's level shows it was drawn again
    BeginAndPlay();
    Key(KeyCode::Escape);
    h.Click("QuitButton");
    EXPECT_TRUE(h.IsShown("ConfirmExitMenu"));
    EXPECT_EQ(Selected(), "ConfirmExitNoButton");
    EXPECT_EQ(h.TextOf("ConfirmText"), gm->GetString("multiplayer_confirm"));
    // Confirming loads the scene anew without the fixture's Load, which would have set both ways
    // of aiming back to None. That is why Touch can still be expected at the end.
    h.Click("ConfirmExitYesButton");
    h.Frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "MultiplayerScene");
    EXPECT_LE(gm->progress.matchLevel(), 12);
    // The old pointer belongs to the match that was just left, so the manager has to be looked up
    // again before mm is used.
    mm = &h.Find<MultiplayerLevelManager>();
    EXPECT_FALSE(mm->gameOver);
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Player 2's controls and both ways of aiming carry over to the rematch.
    EXPECT_TRUE(mm->connect.controllersConnected);
    EXPECT_FALSE(h.IsShown("ConnectPanel"));
    EXPECT_TRUE(h.IsShown("StartButton"));
    EXPECT_EQ(gm->aiming.p1, TargetingType::Touch);
}

// The match ends for lack of ammunition only when both hands are empty. Player 1 has nothing from
// the start, and a single shot left to player 2 is enough to keep it going.
TEST_F(MatchLifecycle, EmptyWeaponsEndTheMatchAtTheThirtySecondCheckAndOneShotLeftKeepsItGoing) {
    Load();
    ToStartScreen();
    Begin();
    for (Weapon* w : mm->player1.hand.weapons) w->ammo = 0;
    for (Weapon* w : mm->player2.hand.weapons) w->ammo = 0;
    mm->player2.hand.weapons[3]->ammo = 1;  // player 2's wipe
    h.RunUntil(beginTime + 35.5f);
    EXPECT_FALSE(mm->gameOver);
    // With that last shot gone too, the match must be over by 40.2 seconds, with "ammo" as the
    // reason.
    mm->player2.hand.weapons[3]->ammo = 0;
    h.RunUntil(beginTime + 40.2f);
    EXPECT_TRUE(mm->gameOver);
    EXPECT_EQ(mm->tally.endReason, "ammo");
    EXPECT_FALSE(gm->session.InPlay());
    EXPECT_FALSE(h.IsShown("HUD"));
    EXPECT_FALSE(h.IsShown("HUDP1"));
}

TEST_F(MatchLifecycle, NoChickenThrowsBeforePlayBegins) {
    Load();
    ToStartScreen();
    // An empty queue leaves the chicken placed below as the only one that could throw.
    mm->spawnQueue.clear();
    Begin();
    h.RunUntil(beginTime + 0.5f);
    PlaceEnemy({0, -2, 0});
    auto& splats = *mm->cameras.uiCamera->gameObject().GetComponent<Splats>();
    // Stops just short of the six seconds, the last moment at which an egg would still be too
    // early.
    h.RunUntil(beginTime + 5.95f);
    EXPECT_TRUE(splats.throwingEggs.empty()) << "no egg in flight or landed in the countdown";
    // A landed egg would have used up a position, so equal sizes rule out eggs that came and went
    // between the checks.
    EXPECT_EQ(splats.availableSplatPositions.size(), splats.splatPositions.size());
    ASSERT_TRUE(h.RunUntil([&] { return !splats.throwingEggs.empty(); }, 10)) << "once play begins they throw";
}

TEST_F(MatchLifecycle, AFullScreenOfSplatsEndsTheMatch) {
    Load();
    BeginAndPlay();
    auto& splats = *mm->cameras.uiCamera->gameObject().GetComponent<Splats>();
    ASSERT_EQ(splats.splatPositions.size(), 24u);
    // Taking away the free positions fills the screen at once, in place of 24 separate hits.
    splats.availableSplatPositions.clear();
    PlaceEnemy(UnderCrosshair(1) + engine::Vector3{0, -2, 0});
    ASSERT_TRUE(h.RunUntil([&] { return mm->gameOver; }, 10));
    EXPECT_EQ(mm->tally.endReason, "splats");
}

// ---- The count-up and the winner ----

struct ResultCase {
    // Becomes the name of the test, so it may hold only letters, digits and underscores and must
    // differ from case to case.
    const char* name;
    int pointsP1;
    // One entry per resolved shot, 1 for a hit and 0 for a miss; their mean is the accuracy. Empty
    // means that no shot was resolved.
    std::vector<float> accuracyP1;
    int pointsP2;
    std::vector<float> accuracyP2;
    // Expected result of points plus points times accuracy: 1000 points with {1, 0} give 1000 +
    // 500 = 1500.
    int totalP1, totalP2;
    const char* accuracyTextP1;
    // Key of the text for the result, looked up through GetString so that the check holds in
    // whatever language is set.
    const char* winner;
};

class Results : public MatchTest, public ::testing::WithParamInterface<ResultCase> {};

// The scores are written in and GameOver is called directly, so the totals depend on the case
// alone. Each look comes 0.1 seconds after a stage is due and also checks that the next stage has
// not shown yet.
TEST_P(Results, TheCountUpShowsItsStagesAtTwoFiveEightAndElevenSeconds) {
    const ResultCase& c = GetParam();
    Load();
    BeginAndPlay();
    mm->player1.score.points = c.pointsP1;
    mm->player1.score.shots = c.accuracyP1;
    mm->player2.score.points = c.pointsP2;
    mm->player2.score.shots = c.accuracyP2;
    mm->GameOver();
    // The stages are counted from here, so nothing may step the match between GameOver and this
    // line.
    const float end = Time::time();
    h.RunUntil(end + 1.9f);
    EXPECT_FALSE(h.IsShown("GameOverPanel"));
    h.RunUntil(end + 2.1f);
    EXPECT_TRUE(h.IsShown("GameOverPanel"));
    EXPECT_EQ(h.TextOf("GameOverPointsP1"), "");
    h.RunUntil(end + 5.1f);
    EXPECT_EQ(h.TextOf("GameOverPointsP1"), std::to_string(c.pointsP1));
    EXPECT_EQ(h.TextOf("GameOverAccuracyP1"), "");
    h.RunUntil(end + 8.1f);
    EXPECT_EQ(h.TextOf("GameOverAccuracyP1"), c.accuracyTextP1);
    EXPECT_EQ(h.TextOf("Winner"), "");
    EXPECT_FALSE(h.IsShown("TryAgainButton"));
    h.RunUntil(end + 11.1f);
    EXPECT_EQ(mm->tally.totalScoreP1, c.totalP1);
    EXPECT_EQ(mm->tally.totalScoreP2, c.totalP2);
    EXPECT_EQ(h.TextOf("GameOverFinalScoreP2"), std::to_string(c.totalP2));
    EXPECT_EQ(h.TextOf("Winner"), gm->GetString(c.winner));
    EXPECT_TRUE(h.IsShown("TryAgainButton"));
    EXPECT_TRUE(h.IsShown("GameOverContinueButton"));
    EXPECT_EQ(Selected(), "TryAgainButton");
    // Played once over the whole count-up, and for a draw as well as for a win.
    EXPECT_EQ(CountPlayed("win"), 1);
}

// The second case gives three hits in four, 75%, so 1000 becomes 1750 and beats 1500. In the third
// an empty shot list must read as 0%, while 600 points at 100% double to 1200.
INSTANTIATE_TEST_SUITE_P(
    Tallies, Results,
    ::testing::Values(
        ResultCase{"EqualFinalScoresAreADraw", 1000, {1, 0}, 1000, {0, 1}, 1500, 1500, "50%", "multiplayer_draw"},
        ResultCase{
            "AccuracyDecidesEqualPoints", 1000, {1, 1, 1, 0}, 1000, {1, 0}, 1750, 1500, "75%", "multiplayer_p1_win"},
        ResultCase{"APlayerWhoNeverResolvedAShotShowsNoneAndKeepsItsPoints",
                   0,
                   {},
                   600,
                   {1},
                   0,
                   1200,
                   "0%",
                   "multiplayer_p2_win"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MatchLifecycle, TheResultsButtonsRematchOrGoBackToTheMenu) {
    Load();
    BeginAndPlay();
    mm->GameOver();
    // Past the eleven-second stage, before which the buttons are not there to be selected.
    h.RunFor(11.5f);
    Key(KeyCode::D);
    EXPECT_EQ(Selected(), "GameOverContinueButton");
    Key(KeyCode::Space);
    h.Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

// ---- A gamepad that goes mid-match ----

TEST_F(MatchLifecycle, AGamepadUnpluggedMidMatchPausesItAndTheNextOneGoesBackToItsPlayer) {
    // Must come before Load: a gamepad that nobody holds goes to player 2 when it is pressed on
    // the connect panel.
    GamepadForPlayer1();
    Load();
    Join(Pairing::TwoGamepads);
    ChooseForPlayer1(TargetingType::LeftStick);
    Begin();
    h.RunUntil(beginTime + 7);
    h.input().DisconnectGamepad(pad2->id());
    // Cleared so that a helper such as FireP2 cannot press the gamepad that has gone.
    pad2 = nullptr;
    h.Frames(1);
    EXPECT_TRUE(gm->session.Paused());
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    EXPECT_TRUE(h.IsShown("NoticeBanner"));
    EXPECT_EQ(h.TextOf("PauseNotice"), gm->GetString("multiplayer_controller_lost_p2"));
    h.RunFor(6);
    EXPECT_TRUE(h.IsShown("NoticeBanner")) << "the notice stays while the gamepad is missing";

    // No button is pressed on the new gamepad: connecting it is enough to give it to the player
    // who lost one. GetPlayer counts from 0, so player 2 is index 1 here but 2 in Current.
    engine::Joystick& fresh = h.input().ConnectGamepad("Gamepad Three");
    h.Frames(1);
    EXPECT_TRUE(engine::InputMapper::Instance().GetPlayer(1)->HasJoystick(fresh));
    EXPECT_FALSE(engine::InputMapper::Instance().GetPlayer(0)->HasJoystick(fresh));
    EXPECT_EQ(h.TextOf("NoticeText"), gm->GetString("multiplayer_controller_back_p2"));
    h.Click("ContinueButton");
    ASSERT_FALSE(gm->session.Paused());
    // Ammunition falling by exactly one shows that the new gamepad really controls player 2,
    // beyond merely being assigned.
    const int before = Current(2).ammo;
    PressAndStep(fresh, GamepadButton::A);
    EXPECT_EQ(Current(2).ammo, before - 1);
    h.RunFor(5);
    EXPECT_FALSE(h.IsShown("NoticeBanner"));
}

// The same loss on the other side: player 2's gamepad stays connected, yet the match still pauses
// and the notice names player 1.
TEST_F(MatchLifecycle, Player1sGamepadGoingAlsoPausesAndSaysSo) {
    GamepadForPlayer1();
    Load();
    Join(Pairing::TwoGamepads);
    ChooseForPlayer1(TargetingType::LeftStick);
    Begin();
    h.RunUntil(beginTime + 7);
    h.input().DisconnectGamepad(pad1->id());
    h.Frames(1);
    EXPECT_TRUE(gm->session.Paused());
    EXPECT_EQ(h.TextOf("NoticeText"), gm->GetString("multiplayer_controller_lost_p1"));
}

}  // namespace
}  // namespace game::testing
