// Level play from the weapon choice screen to the result: countdown, the end of a level, the
// tally and what is stored.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/actors/Splats.h"
#include "game/core/Achievement.h"
#include "game/level/LevelText.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"
#include "game/uikit/UiKit.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;
using engine::Time;

// Walks a level from the weapon choice through countdown, play and game over to the tally and the
// stored score, checking both the screen's texts and the managers' fields. Tests reach the end by
// emptying the weapons, by taking away the free splat positions, or by calling GameOver or
// StoreFinalLevelScore on values set by hand. Times count from beginTime, set by Begin: play opens
// 6 seconds later, and BeginAndPlay stops at 6.6. The tally then takes about 14 seconds, so checks
// on the final result wait until gameOverScoreCalculated is set.
class LevelLifecycle : public LevelTest {};

TEST_F(LevelLifecycle, CountdownHoldsInputBackForSixSecondsAndStartsTheClock) {
    Load();
    Begin();
    // The start button acts in the frame it is released: the last frame run.
    EXPECT_NEAR(lm->clock.startTime, Time::timeSinceLevelLoad() + 6.0f, 0.001f);
    // Begin has set a start time 6 s ahead, so the clock's zero lies in the future while this
    // shows.
    EXPECT_TRUE(h.IsShown("ReadySteadyGo"));

    h.RunUntil(beginTime + 5.8f);
    h.Tap(static_cast<int>(KeyCode::Tab));  // Change Weapon, read but not acted on
    EXPECT_EQ(lm->hand.current, 0);
    EXPECT_EQ(h.TextOf("GameTime"), "0:00");

    h.RunUntil(beginTime + 6.1f);
    EXPECT_FALSE(h.IsShown("ReadySteadyGo"));
    EXPECT_EQ(lm->keySwallowTimer, 0.0f);
    h.Tap(static_cast<int>(KeyCode::Tab));
    // Exactly 1 also shows that the early Tab was dropped and not kept for later: had it counted
    // too, two presses would have led to weapon 2.
    EXPECT_EQ(lm->hand.current, 1);
    h.RunUntil(beginTime + 13.5f);
    // 13.5 s less the 6 s countdown is 7.5 s, shown as whole seconds rounded down. The half second
    // keeps a frame more or less from changing the text.
    EXPECT_EQ(h.TextOf("GameTime"), "0:07");
}

TEST_F(LevelLifecycle, PauseFreezesTheClockAndEscapeResumes) {
    Load();
    BeginAndPlay();
    h.Tap(static_cast<int>(KeyCode::Escape));
    ASSERT_TRUE(gm->session.Paused());
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    EXPECT_TRUE(h.IsShown("HudOverlay"));
    const float clock = lm->clock.elapsed;
    // RunFor goes on stepping frames while the game is paused, so a clock that still ran would
    // have moved by now.
    h.RunFor(2.0f);
    EXPECT_EQ(lm->clock.elapsed, clock);
    h.Tap(static_cast<int>(KeyCode::Escape));
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_FALSE(h.IsShown("PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelLifecycle, TheWindowGoingAwayInPlayOpensThePauseMenuAndComingBackResumesNothing) {
    Load();
    BeginAndPlay();
    // Without music playing beforehand, the later check that it stopped would prove nothing.
    ASSERT_TRUE(lm->scene.audioSource && lm->scene.audioSource->isPlaying());
    h.input().LoseFocus();
    // The loss of focus is acted on in the next frame, not inside LoseFocus.
    h.Frames(1);
    ASSERT_TRUE(gm->session.Paused());
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(lm->scene.audioSource->isPlaying()) << "the music waits with the game";
    EXPECT_EQ(Selected(), lm->pause.screens.pauseMenuContinueButton);
    h.input().GainFocus();
    h.RunFor(1.0f);
    EXPECT_TRUE(gm->session.Paused()) << "only the player resumes";
    EXPECT_TRUE(h.IsShown("PauseMenu"));
    h.Tap(static_cast<int>(KeyCode::Escape));
    EXPECT_FALSE(gm->session.Paused());
    EXPECT_TRUE(lm->scene.audioSource->isPlaying());
}

TEST_F(LevelLifecycle, TheWindowGoingAwayOnTheWeaponChoiceChangesNothingAndInTheCountdownHoldsIt) {
    Load();
    h.input().LoseFocus();
    h.Frames(1);
    EXPECT_FALSE(gm->session.Paused()) << "the weapon choice is a menu: it waits by itself";
    EXPECT_FALSE(h.IsShown("PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Focus must be back before the start button is pressed, so the second loss below is a new
    // one.
    h.input().GainFocus();
    Begin();
    h.RunUntil(beginTime + 2.0f);
    h.input().LoseFocus();
    h.Frames(1);
    ASSERT_TRUE(gm->session.Paused()) << "the countdown is play: it stops under the pause menu";
    const float clock = Time::time();
    h.RunFor(3.0f);
    EXPECT_EQ(Time::time(), clock);
    EXPECT_TRUE(h.IsShown("ReadySteadyGo"));
    h.Click("ContinueButton");
    EXPECT_FALSE(gm->session.Paused());
    // RunUntil goes by game time, which stood still during the pause, so the 3 s spent there do
    // not shift this mark.
    h.RunUntil(beginTime + 6.6f);
    EXPECT_FALSE(h.IsShown("ReadySteadyGo")) << "the countdown ends as usual after the pause";
}

TEST_F(LevelLifecycle, EmptyWeaponsEndTheLevelAtTheThirtySecondCheckNotBefore) {
    Load();
    Begin();
    // Emptied during the countdown, so the weapons are dry for all of play and only the timing of
    // the check decides when the level ends.
    for (Weapon* w : lm->hand.weapons) w->ammo = 0;
    h.RunUntil(beginTime + 29.5f);
    EXPECT_FALSE(lm->gameOver);
    // The thirty seconds run from the start press, which is 24 s after play opened.
    h.RunUntil(beginTime + 30.1f);
    EXPECT_TRUE(lm->gameOver);
    EXPECT_FALSE(gm->session.InPlay());
    EXPECT_FALSE(h.IsShown("HUD"));
}

TEST_F(LevelLifecycle, AThrowWithEverySplatPositionTakenEndsTheLevel) {
    Load();
    BeginAndPlay();
    auto& splats = *engine::Camera::main()->gameObject().GetComponent<Splats>();
    // Pins the number of positions, and shows that the list cleared next was not the only one.
    ASSERT_EQ(splats.splatPositions.size(), 24u);
    // With no free position left, the next thrown egg has nowhere to land, which is what ends the
    // level.
    splats.availableSplatPositions.clear();
    PlaceEnemy({0, -2, 0});
    ASSERT_TRUE(h.RunUntil([&] { return lm->gameOver; }, 10));
    // The panel does not open in the same frame as gameOver, so the test gives it time.
    h.RunFor(2.5f);
    EXPECT_TRUE(h.IsShown("GameOverPanel"));
}

// ---- The result's title ----

struct EndCase {
    const char* name;
    bool coveredInEggs;  // else every weapon runs dry
    int points;          // from hits, before the bonuses
    // Both titles are keys for GetString, not the text itself. This one holds while the score is
    // still counting.
    const char* duringTally;
    // The key once the count is done; it differs from the one before only when an egg was earned.
    const char* atResult;
};

class ResultTitle : public LevelTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ResultTitle, SaysHowTheLevelEndedUnlessAnEggWasEarned) {
    const EndCase c = GetParam();
    Load();
    BeginAndPlay();
    // Set before the level ends, so the tally counts it. 20000 is already past the 15,000 of the
    // first egg, while 0 leaves only the time bonus, which is too little.
    lm->score.points = c.points;
    if (c.coveredInEggs) {
        engine::Camera::main()->gameObject().GetComponent<Splats>()->availableSplatPositions.clear();
        PlaceEnemy({0, -2, 0});
    } else {
        for (Weapon* w : lm->hand.weapons) w->ammo = 0;
    }
    // The limit has to cover the slower ending: dry weapons are noticed only at 30 s after the
    // start press.
    ASSERT_TRUE(h.RunUntil([&] { return lm->gameOver; }, 40));
    // Long enough for the title to be up, yet well inside the 14 s count.
    h.RunFor(3);
    EXPECT_EQ(h.TextOf("GameOverTitle"), gm->GetString(c.duringTally));
    ASSERT_TRUE(h.RunUntil([&] { return lm->tally.gameOverScoreCalculated; }, 15));
    EXPECT_EQ(h.TextOf("GameOverTitle"), gm->GetString(c.atResult));
}

// The first two cases keep their title to the end; the two with an egg swap it for the same
// "complete" title, however the level ended.
INSTANTIATE_TEST_SUITE_P(
    Endings, ResultTitle,
    ::testing::Values(EndCase{"OutOfAmmo", false, 0, "level_result_outofammo", "level_result_outofammo"},
                      EndCase{"CoveredInEggs", true, 0, "level_result_covered", "level_result_covered"},
                      EndCase{"OutOfAmmoWithAnEgg", false, 20000, "level_result_outofammo", "level_result_complete"},
                      EndCase{"CoveredInEggsWithAnEgg", true, 20000, "level_result_covered", "level_result_complete"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- The tally ----

struct TallyCase {
    int points;
    int hits, shots;
    // Seconds of play, which earn the time bonus.
    float clock;
};

// GoogleTest finds this overload by the type's namespace and uses it to describe the case when a
// check fails.
void PrintTo(const TallyCase& c, std::ostream* os) {
    *os << c.points << " points, " << c.hits << " hits of " << c.shots << " shots, clock " << c.clock << " s";
}

// Builds the name from letters and digits alone, as GoogleTest requires. The clock loses its
// fraction here, so two cases must differ in more than that.
std::string TallyName(const ::testing::TestParamInfo<TallyCase>& info) {
    const TallyCase& c = info.param;
    return "Points" + std::to_string(c.points) + "Hits" + std::to_string(c.hits) + "Of" + std::to_string(c.shots) +
           "Clock" + std::to_string(static_cast<int>(c.clock));
}

class Tally : public LevelTest, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(Tally, AddsPointsAccuracyBonusAndTimeBonusOverFourteenSeconds) {
    const TallyCase c = GetParam();
    Load();
    BeginAndPlay();
    lm->score.points = c.points;
    // One entry per shot, 0 for a miss and 1 for a hit; the first c.hits entries are then raised
    // to 1.
    lm->score.shots.assign(static_cast<std::size_t>(c.shots), 0.0f);
    for (int i = 0; i < c.hits; ++i) lm->score.shots[static_cast<std::size_t>(i)] = 1.0f;
    // Moves the start into the past, so the level seems to have run for c.clock seconds without
    // stepping through them.
    lm->clock.startTime = Time::timeSinceLevelLoad() - c.clock;
    // Brings clock.elapsed up to date with the new start time before GameOver uses it.
    h.Frames(1);
    lm->GameOver();
    // The case without shots would otherwise divide by zero.
    const float A = c.shots ? static_cast<float>(c.hits) / static_cast<float>(c.shots) : 0.0f;
    // The accuracy share is paid on the points again: 12000 points with 8 of 10 hits give 12000 +
    // 9600 = 21600 before the time bonus. The bonus uses the elapsed time as the level measured
    // it, which can be a frame beyond c.clock.
    const double full = static_cast<float>(c.points) + std::ceil(A * static_cast<float>(c.points)) +
                        std::ceil(lm->clock.elapsed * lm->tuning.pointsBonusPerSecond);

    // Checked on both sides: not finished at 13.5 s, finished at 14.5 s.
    h.RunFor(13.5f);
    EXPECT_FALSE(lm->tally.gameOverScoreCalculated);
    h.RunFor(1.0f);
    ASSERT_TRUE(lm->tally.gameOverScoreCalculated);
    EXPECT_LE(lm->tally.totalScore, full);
    EXPECT_GE(lm->tally.totalScore, full * 0.98);  // each stage runs on frame steps: it may end a little short
    EXPECT_EQ(h.TextOf("GameOverFinalScore"), level::Points(lm->tally.totalScore));
    // The rows are the total's parts: what each stage put in.
    EXPECT_EQ(lm->tally.tallyPoints + lm->tally.tallyAccuracyBonus + lm->tally.tallyTimeBonus, lm->tally.totalScore);
    EXPECT_EQ(h.TextOf("GameOverPoints"), level::Points(lm->tally.tallyPoints));
    EXPECT_EQ(h.TextOf("GameOverAccuracyPoints"), "+" + level::Points(lm->tally.tallyAccuracyBonus));
    EXPECT_EQ(h.TextOf("GameOverTimeBonusPoints"), "+" + level::Points(lm->tally.tallyTimeBonus));
    EXPECT_LE(lm->tally.tallyPoints, c.points);
    // One counter sound per stage that adds something.
    const int stages = (c.points > 0) + (c.points > 0 && c.hits > 0) + 1;
    // 12000 points with 8 hits make three sounds, 3000 points without a hit make two, and no
    // points at all still leave the one for time.
    EXPECT_EQ(CountPlayed("tally_counter"), stages);
}

// Covers a mixed result, full accuracy, points without a hit, and a level with neither points nor
// shots.
INSTANTIATE_TEST_SUITE_P(Values, Tally,
                         ::testing::Values(TallyCase{12000, 8, 10, 90}, TallyCase{40000, 20, 20, 125},
                                           TallyCase{3000, 0, 12, 61}, TallyCase{0, 0, 0, 100}),
                         TallyName);

TEST_F(LevelLifecycle, NoHitsEarnNoEggAndTheRedHelpTextNamesTheOneEggScore) {
    Load();
    BeginAndPlay();
    // 100 s on the clock makes the time bonus the only income, and that stays below the first egg.
    lm->clock.startTime = Time::timeSinceLevelLoad() - 100;
    h.Frames(1);
    lm->GameOver();
    h.RunFor(14.5f);
    ASSERT_TRUE(lm->tally.gameOverScoreCalculated);
    EXPECT_FALSE(h.IsShown("Egg1"));
    EXPECT_TRUE(h.IsShown("TryAgainButton"));
    EXPECT_EQ(Selected(), &h.Require("TryAgainButton")) << "another go is the first offer";
    auto& help = *h.Require("ScoreHelpText").GetComponent<engine::Text>();
    // Looks for the number alone, so the wording around it may change.
    EXPECT_NE(help.text.find("15,000"), std::string::npos) << help.text;
    EXPECT_EQ(help.color, Palette::kWarningRed);
    EXPECT_EQ(CountPlayed("lose"), 1);
}

TEST_F(LevelLifecycle, TryAgainOpensTheWeaponChoiceWithTheSameWeaponsChosenInOrder) {
    Load();
    // Neither sorted nor the default choice, so a lost order or a fallback to the default would
    // show.
    BeginAndPlay({5, 0, 2});
    lm->GameOver();
    h.RunFor(14.5f);
    ASSERT_TRUE(h.IsShown("TryAgainButton"));
    h.Click("TryAgainButton");
    h.Frames(2);
    // Trying again brings up the scene anew with its own LevelManager, so the old pointer must be
    // replaced before anything is read through it. gm stays the same.
    lm = &h.Find<LevelManager>();
    ASSERT_FALSE(gm->session.InPlay());
    ASSERT_TRUE(h.IsShown("WeaponChoice"));
    std::vector<int> chosen;
    for (const Weapon* w : lm->hand.weapons) chosen.push_back(w->index);
    EXPECT_EQ(chosen, (std::vector<int>{5, 0, 2}));
    auto ticked = [&](int i) {
        return lm->choice.weaponChosenBadges[static_cast<std::size_t>(i)]->activeInHierarchy();
    };
    for (int i : {5, 0, 2}) EXPECT_TRUE(ticked(i)) << i;
    EXPECT_FALSE(ticked(1));
    EXPECT_TRUE(h.IsShown("StartButton"));
    EXPECT_EQ(Selected(), h.Object("StartButton")) << "one press starts again";
    // Start: the cycle is the same as before.
    h.Tap(static_cast<int>(KeyCode::Return));
    ASSERT_TRUE(gm->session.InPlay());
    // The first weapon chosen is the one in hand, so the order carried over into play as well.
    EXPECT_EQ(gm->session.CurrentWeapon(1)->index, 5);
}

TEST_F(LevelLifecycle, ALevelOpenedFromLevelSelectStartsWithNothingChosen) {
    Load();
    BeginAndPlay({5, 0, 2});
    lm->GameOver();
    h.RunFor(14.5f);
    Load();  // as level select opens it
    // The choice is carried over only by trying again, although the same GameManager has just
    // played with three weapons.
    EXPECT_TRUE(lm->hand.weapons.empty());
}

// ---- Storing the result ----

struct ResultCase {
    int level;
    // Best score before this result; 0 means none is set.
    int storedBefore;
    int total;
    // Whether this very result completes the campaign, not whether it had been completed earlier.
    bool campaign;
    // Eggs lit on the result: 2 means Egg1 and Egg2 but not Egg3.
    int eggs;
    bool newBest;  // "New best score!" shows
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << "level " << c.level << ", stored " << c.storedBefore << ", total " << c.total << " -> " << c.eggs << " eggs"
        << (c.campaign ? ", campaign completed" : "");
}

std::string ResultName(const ::testing::TestParamInfo<ResultCase>& info) {
    const ResultCase& c = info.param;
    return "Level" + std::to_string(c.level) + "Stored" + std::to_string(c.storedBefore) + "Total" +
           std::to_string(c.total) + (c.campaign ? "Completes" : "");
}

class StoreResult : public LevelTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(StoreResult, TheCampaignCompletesOnlyWithTheFirstEggOfTheFinalLevel) {
    const ResultCase c = GetParam();
    Load(c.level);
    if (c.storedBefore > 0) gm->SetLevelScore(c.level, c.storedBefore);
    // Written straight into the tally, so storing is tested without playing or counting.
    lm->tally.totalScore = c.total;
    lm->StoreFinalLevelScore();
    EXPECT_EQ(lm->completedSinglePlayerCampaign, c.campaign);
    // A lower total leaves the stored best alone: 20000 after 30000 keeps 30000.
    EXPECT_EQ(gm->GetLevelScore(c.level), std::max(c.storedBefore, c.total));
    // Asks for the egg's own switch, not whether it is visible, as the result screen was never
    // opened in this test.
    EXPECT_EQ(h.Require("Egg1").activeSelf(), c.eggs >= 1);
    EXPECT_EQ(h.Require("Egg2").activeSelf(), c.eggs >= 2);
    EXPECT_EQ(h.Require("Egg3").activeSelf(), c.eggs >= 3);
    // Compares two truths, so the text must be there for a new best and must be absent otherwise.
    EXPECT_EQ(h.TextOf("ScoreHelpText") == gm->GetString("level_gameover_highscore"), c.newBest)
        << h.TextOf("ScoreHelpText");
}

// Works around the first egg at 15000. On level 14, 14999 completes nothing, 15000 does, and a
// later 40000 does not complete it again. Level 13 never completes the campaign, and equalling the
// old 20000 is no new best.
INSTANTIATE_TEST_SUITE_P(
    Levels, StoreResult,
    ::testing::Values(ResultCase{14, 0, 15000, true, 1, true}, ResultCase{14, 14999, 80000, true, 3, true},
                      ResultCase{14, 15000, 40000, false, 2, true}, ResultCase{14, 0, 14999, false, 0, false},
                      ResultCase{13, 0, 20000, false, 1, true}, ResultCase{13, 20000, 20000, false, 1, false},
                      ResultCase{13, 30000, 20000, false, 1, false}),
    ResultName);

// Looks through the current GameManager's achievements, so the scene must be loaded. A title that
// is not found gives -1.
int Progress(const std::string& title) {
    for (Achievement* a : AchievementsOf(*GameManager::instance)->achievements)
        if (a->title == title) return a->progress;
    return -1;
}

struct AccuracyCase {
    int shots;
    int hits;
    // Whether the "marksmen" achievement moves on by one; bad is the same for "bad".
    bool marksmen;
    bool bad;
};

void PrintTo(const AccuracyCase& c, std::ostream* os) {
    *os << c.hits << " hits of " << c.shots << (c.marksmen ? ", marksmen" : "") << (c.bad ? ", bad" : "");
}

std::string AccuracyName(const ::testing::TestParamInfo<AccuracyCase>& info) {
    return "Hits" + std::to_string(info.param.hits) + "Of" + std::to_string(info.param.shots);
}

class AccuracyAchievements : public LevelTest, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(AccuracyAchievements, NeedMoreThanTenShots) {
    const AccuracyCase c = GetParam();
    Load(3);
    lm->score.shots.assign(static_cast<std::size_t>(c.shots), 0.0f);
    for (int i = 0; i < c.hits; ++i) lm->score.shots[static_cast<std::size_t>(i)] = 1.0f;
    // GameOver is not run here, so the average is filled in by hand from the shots above: 19 hits
    // of 20 give 0.95.
    lm->score.averageAccuracy = lm->score.Accuracy();
    // Progress is compared with its value before storing, so the check does not depend on where it
    // started.
    const int marksmenBefore = Progress("marksmen"), badBefore = Progress("bad");
    lm->StoreFinalLevelScore();
    EXPECT_EQ(Progress("marksmen") - marksmenBefore, c.marksmen ? 1 : 0);
    EXPECT_EQ(Progress("bad") - badBefore, c.bad ? 1 : 0);
}

// Ten shots count for neither, even with all or none hitting; the eleventh makes the difference.
// 19 of 20 is still good enough for one, and 2 of 20 poor enough for the other.
INSTANTIATE_TEST_SUITE_P(Shots, AccuracyAchievements,
                         ::testing::Values(AccuracyCase{10, 10, false, false}, AccuracyCase{11, 11, true, false},
                                           AccuracyCase{20, 19, true, false}, AccuracyCase{10, 0, false, false},
                                           AccuracyCase{11, 0, false, true}, AccuracyCase{20, 2, false, true}),
                         AccuracyName);

// A player who closes the game while the result counts up keeps it: the level's best score
// (and with it the next level's unlock) is stored the moment the level ends.
TEST_F(LevelLifecycle, TheResultIsStoredWhenTheLevelEndsNotWhenTheCountEnds) {
    Load();
    BeginAndPlay({0, 1, 2});
    // Chickens standing in the middle, shot with the pistol until it is empty.
    for (int i = 0; i < 30; ++i) PlaceEnemy({0, -2, 0});
    h.Frames(1);
    const engine::Vector2 at = engine::Camera::main()->WorldToScreenPoint({0, -1.5f, 0}).xy();
    // Goes by the ammunition and not by a number of clicks, since a click need not fire if it
    // comes too soon after the last shot.
    while (Current().ammo > 0) {
        h.input().Click(at);
        h.Frames(2);
    }
    // Without points there would be no accuracy bonus, and the comparison with the stored score
    // below would say less.
    ASSERT_GT(lm->score.points, 0);
    // The level ends when the eggs cover the screen.
    auto& splats = *engine::Camera::main()->gameObject().GetComponent<Splats>();
    splats.availableSplatPositions.clear();
    ASSERT_TRUE(h.RunUntil([&] { return lm->gameOver; }, 20));
    h.RunFor(3.0f);  // the count has begun, far from its end
    ASSERT_FALSE(lm->tally.gameOverScoreCalculated);

    h.ReopenPreferences();  // the program quits and starts again
    // Read after the preferences were reopened, so it shows what had really been saved while the
    // count was still running.
    const int stored = gm->GetLevelScore(0);
    EXPECT_GT(stored, lm->score.points) << "points and both bonuses are stored";
    // The expected answer is worked out from the stored score, so the test holds whether or not
    // the shots earned enough to unlock the next level.
    EXPECT_EQ(gm->IsLevelUnlocked(1), stored >= gm->progress.ScoreNeededForEggs(1, 0));

    // The scene itself was not restarted, so the count goes on from where it was; 3 s have passed,
    // and 15 more cover its 14.
    ASSERT_TRUE(h.RunUntil([&] { return lm->tally.gameOverScoreCalculated; }, 15));
    EXPECT_EQ(lm->tally.totalScore, stored) << "the count ends at the stored score";
    EXPECT_EQ(h.TextOf("GameOverFinalScore"), level::Points(stored));
    // Here the parts must add up to a total that was fixed before the count began.
    EXPECT_EQ(lm->tally.tallyPoints + lm->tally.tallyAccuracyBonus + lm->tally.tallyTimeBonus, lm->tally.totalScore);
    EXPECT_EQ(h.TextOf("ScoreHelpText"), gm->GetString("level_gameover_highscore"));
}

TEST_F(LevelLifecycle, NoChickenThrowsBeforePlayBegins) {
    Load();
    Begin();
    h.RunUntil(beginTime + 0.5f);
    // Placed early in the countdown, which leaves it more than five seconds in which it could
    // throw.
    PlaceEnemy({0, -2, 0});
    auto& splats = *engine::Camera::main()->gameObject().GetComponent<Splats>();
    // Just short of the six seconds at which play opens.
    h.RunUntil(beginTime + 5.95f);
    EXPECT_TRUE(splats.throwingEggs.empty()) << "no egg in flight or landed in the countdown";
    EXPECT_EQ(splats.availableSplatPositions.size(), splats.splatPositions.size());
    EXPECT_EQ(CountPlayed("egg_throw"), 0);
    // The same chicken does throw afterwards, so it was held back by the countdown and not simply
    // unable to throw.
    ASSERT_TRUE(h.RunUntil([&] { return !splats.throwingEggs.empty(); }, 10)) << "once play begins they throw";
}

TEST_F(LevelLifecycle, StartedStraightInTheLevelSceneWithoutALevelItPlaysTheFirst) {
    // Repeats the steps of Load by hand, because Load would set a level and this test needs none
    // set.
    engine::Debug::SetDevelopmentBuild(false);
    h.Register("LevelScene", BuildLevelScene);
    h.LoadScene("LevelScene");
    h.Frames(1);
    gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->progress.level(), 0);
    EXPECT_TRUE(gm->IsLevelUnlocked(gm->progress.level())) << "a new player can play it";
}

}  // namespace
}  // namespace game::testing
