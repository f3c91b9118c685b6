// The bonus flap game played through its scene: start, flaps, points, death and the result.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bonus/BonusGame.h"
#include "game/bonus/BonusScene.h"
#include "game/bonus/Chicken.h"
#include "game/bonus/ColumnPool.h"
#include "game/core/GPGSIds.h"
#include "game/core/GameManager.h"
#include "game/services/AchievementGooglePlay.h"
#include "tests/support/Harness.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::Vector2;

// Plays the flap game through its scene with scripted input and reads the result from the game
// object, the texts on screen and the services. Load opens the start panel, Start presses its
// selected button, and FallToDeath leaves the chicken without flaps until it hits the ground; each
// step needs the state left by the one before. Most tests add points by calling ChickenScored
// directly, so a score doesn't depend on flying well. Game() looks up the current instance at each
// call, which keeps it valid after a try again. A second fixture further down flies in windows of
// many shapes.
class BonusPlay : public ::testing::Test {
protected:
    engine::testing::Harness h;

    /// Loads the scene with `storedBest` already in the store, and runs its first frame.
    void Load(int storedBest = 0) {
        // Has to come before the scene is loaded, because the start panel shows the best found at
        // scene start. A best of 0 writes nothing, so those cases run with no stored score.
        if (storedBest > 0) engine::PlayerPrefs::SetInt("BonusScore", storedBest);
        RegisterBonusScene();
        h.LoadScene("Bonus");
        h.Frames(1);
    }
    BonusGame& Game() const {
        BonusGame* g = BonusGame::instance.get();
        // Throws so that a missing game fails the test with a clear message and no null is
        // dereferenced.
        if (!g) throw std::runtime_error("no bonus game in the scene");
        return *g;
    }
    Chicken& Bird() const { return h.Find<Chicken>(); }
    engine::Rigidbody2D& Body() const { return *Bird().rb2d; }
    float ChickenY() const { return Bird().transform().position().y; }

    void PressFire() {
        h.input().TapKey(KeyCode::Space);
        h.Frames(1);
    }
    /// The start button is selected when the scene starts; Fire clicks it.
    void Start() {
        PressFire();
        h.Frames(1);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its
        // next line.
        ASSERT_TRUE(Game().isFlying);
    }
    /// Lets the chicken drop onto the ground.
    void FallToDeath() {
        // Presses nothing, so gravity does the work. The wait is limited, and a chicken that stays
        // up fails here instead of hanging the test.
        ASSERT_TRUE(h.RunUntil([&] { return Game().deathSequence; }, 5.0f)) << "the chicken never hit the ground";
    }
    int FlapSounds() {
        // Counts over everything played so far, so tests take a count beforehand and compare the
        // difference.
        const auto clips = h.audio().PlayedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), "flap"));
    }
    // Empty when nothing was posted, which is different from a posted score of 0.
    std::optional<std::int64_t> PostedBonusScore() const {
        return h.Find<AchievementGooglePlay>().Client().BestScore(GPGSIds::leaderboard_bonus_game);
    }
    /// Height gained from the flap made in the next frame to the top of the climb.
    float RiseOfFlapNow() {
        PressFire();
        // The frame of the flap must end with zero vertical speed, whatever the speed was before.
        // That cancelling is what makes flaps equally high, and the climb is measured from this
        // point on.
        EXPECT_FLOAT_EQ(Body().velocity().y, 0) << "a flap starts from a standstill";
        const float from = ChickenY();
        float top = from;
        // Allows up to 120 frames, two seconds at 60 per second, though the loop normally ends at
        // the top of the climb.
        for (int i = 0; i < 120; ++i) {
            h.Frames(1);
            // Taken before the speed is tested, so the last frame of the climb still counts
            // towards the height.
            top = std::max(top, ChickenY());
            if (Body().velocity().y < 0) break;
        }
        return top - from;
    }
};

// ---- The result: new best or not ----

struct BestCase {
    int storedBest;
    int points;
    bool newBest;
};

class BonusResult : public BonusPlay, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BonusResult, OnlyAScoreAboveTheStoredBestIsStoredAndPosted) {
    const BestCase c = GetParam();
    Load(c.storedBest);
    Start();
    // Scores without any column, so the final score is exactly the number in the case.
    for (int i = 0; i < c.points; ++i) Game().ChickenScored();
    FallToDeath();
    h.Frames(1);

    EXPECT_EQ(GameManager::instance->gameData->GetBonusScore(), c.newBest ? c.points : c.storedBest);
    EXPECT_EQ(h.IsShown("GameOverMessageText"), c.newBest);
    if (c.newBest) {
        EXPECT_EQ(h.TextOf("GameOverMessageText"), "NEW HIGH SCORE!");
        EXPECT_EQ(PostedBonusScore(), std::optional<std::int64_t>(c.points));
        EXPECT_FALSE(h.services().preferences().HasUnsavedChanges()) << "a new best is on disk at once";
    } else {
        EXPECT_FALSE(PostedBonusScore().has_value()) << "nothing may reach the bonus leaderboard";
    }
    EXPECT_EQ(h.TextOf("ScoreValue"), std::to_string(c.points));
    // The panel shows the better of the two: 4 points against a stored 3 show 4, and 0 against 0
    // show 0.
    EXPECT_EQ(h.TextOf("BestValue"), std::to_string(std::max(c.points, c.storedBest)));
}

INSTANTIATE_TEST_SUITE_P(Bests, BonusResult,
                         ::testing::Values(BestCase{0, 0, false},  // a pointless game never counts
                                           BestCase{3, 3, false},  // equalling the best is no new best
                                           BestCase{3, 4, true}, BestCase{0, 1, true}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Best" + std::to_string(c.storedBest) + "Then" + std::to_string(c.points) +
                                    (c.newBest ? "IsANewBest" : "IsNoNewBest");
                         });

TEST_F(BonusPlay, StartPanelShowsTheBestFromSceneStartAndTheNewOneAfterTryAgain) {
    Load(7);
    EXPECT_EQ(h.TextOf("HighScoreText"), "7");
    Start();
    for (int i = 0; i < 9; ++i) Game().ChickenScored();
    FallToDeath();
    EXPECT_EQ(h.TextOf("HighScoreText"), "7") << "the start panel keeps the value it opened with";

    // Waits just past the lock, since input pressed during it is ignored and the game would not
    // start again.
    h.RunFor(BonusGame::kDeathInputLock + 0.1f);
    PressFire();  // the try-again button is selected after the death
    h.Frames(1);
    EXPECT_FALSE(Game().deathSequence) << "a fresh game";
    EXPECT_EQ(Game().score, 0);
    // The 9 points beat the stored 7, and the panel of the new game reads the best afresh.
    EXPECT_EQ(h.TextOf("HighScoreText"), "9");
}

TEST_F(BonusPlay, TheBestScoreShowsWithItsCaptionOnThePanelsAndUnderTheScoreInFlight) {
    Load(7);
    GameManager& gm = *GameManager::instance;
    EXPECT_EQ(h.TextOf("Canvas/StartPanel/Box/BestCaption"), gm.GetString("bonus_best"));
    EXPECT_EQ(h.TextOf("Canvas/StartPanel/Box/HighScoreText"), "7");
    Start();
    ASSERT_TRUE(h.IsShown("HudBestText"));
    const std::string hudBest = gm.GetString("bonus_best_value");
    // Stops the test if the placeholder is gone, because the replacement below would throw when
    // given a position that was not found.
    ASSERT_NE(hudBest.find("{best}"), std::string::npos);
    // Fills a copy of the text, so the original serves for several values; 6 is the length of
    // "{best}".
    auto withBest = [&](const char* n) { return std::string(hudBest).replace(hudBest.find("{best}"), 6, n); };
    EXPECT_EQ(h.TextOf("HudBestText"), withBest("7"));
    // Seven points only draw level with the stored best of 7. The point added after this loop is
    // the first to pass it.
    for (int i = 0; i < 7; ++i) Game().ChickenScored();
    EXPECT_EQ(h.TextOf("HudBestText"), withBest("7")) << "equalling the best leaves it";
    Game().ChickenScored();
    EXPECT_EQ(h.TextOf("HudBestText"), withBest("8")) << "a score ahead of the best is the best so far";
    FallToDeath();
    EXPECT_EQ(h.TextOf("Canvas/GameOverPanel/Box/BestCaption"), gm.GetString("bonus_best"));
    EXPECT_EQ(h.TextOf("BestValue"), "8");
}

// ---- Points ----

TEST_F(BonusPlay, AGapEnteredAfterTheDeathDoesNotScore) {
    Load();
    Start();
    auto& pool = h.Find<ColumnPool>();
    ASSERT_FALSE(pool.columns.empty());
    engine::GameObject& column = *pool.columns[0];
    // Moves the column so that its origin lies on the chicken, which puts the chicken in the gap
    // at any height it happens to have.
    auto placeGapOnChicken = [&] {
        const engine::Vector3 at = Bird().transform().position();
        column.transform().SetPosition({at.x, at.y, 0});
    };

    placeGapOnChicken();
    h.Frames(3);
    ASSERT_EQ(Game().score, 1) << "flying into the gap scores";

    // Takes the column far to the right, so the chicken has left the gap and can enter it afresh
    // after the death.
    column.transform().SetPosition({40, 0, 0});
    FallToDeath();
    placeGapOnChicken();
    h.Frames(3);
    // The same move that scored in flight must add nothing now, so the count stays at the single
    // point from before.
    EXPECT_EQ(Game().score, 1);
}

struct SpeedCase {
    int points;
};

class BonusSpeedUp : public BonusPlay, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BonusSpeedUp, EachPointSpeedsUpTheScrollTheColumnsAndThePitch) {
    const int n = GetParam().points;
    Load();
    Start();
    for (int i = 0; i < n; ++i) Game().ChickenScored();
    h.Frames(1);

    // Negative because the world scrolls to the left. With 10 points the speed is -(1.5 + 1.5) =
    // -3.
    EXPECT_NEAR(Game().scrollSpeed, -(1.5f + 0.15f * static_cast<float>(n)), 1e-4f);
    // Shrinks by 0.15 s a point: 2.5 s at 10 points and 0.1 s at 26, the last case, where the
    // interval is still above zero.
    EXPECT_NEAR(h.Find<ColumnPool>().SpawnInterval(), 4.0f - 0.15f * static_cast<float>(n), 1e-4f);
    // The pitch grows by multiplying, not adding: 10 points give 1.02 to the tenth power, about
    // 1.219.
    EXPECT_NEAR(Game().backgroundAudio->pitch(), std::pow(1.02f, static_cast<float>(n)), 1e-4f);
    // Everything that scrolls moves at the new speed in the same frame.
    EXPECT_NEAR(h.Find<ColumnPool>().columns[0]->GetComponent<engine::Rigidbody2D>()->velocity().x, Game().scrollSpeed,
                1e-4f);
    EXPECT_EQ(h.TextOf("ScoreText"), std::to_string(n));
}

INSTANTIATE_TEST_SUITE_P(Points, BonusSpeedUp,
                         ::testing::Values(SpeedCase{0}, SpeedCase{1}, SpeedCase{10}, SpeedCase{26}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Points" + std::to_string(c.points);
                         });

TEST_F(BonusPlay, PastTwentySevenPointsOneColumnMovesPerFrameAndTheGameRunsOn) {
    Load();
    Start();
    // Thirty points put the interval at 4 - 4.5 = -0.5 s, so a new column is due at every moment.
    for (int i = 0; i < 30; ++i) Game().ChickenScored();
    ASSERT_LE(h.Find<ColumnPool>().SpawnInterval(), 0);
    Body().gravityScale = 0;  // keep the chicken airborne while the columns churn
    // Gravity alone is not enough: a chicken already moving would keep its speed and drift out of
    // the air.
    Body().SetVelocity({0, 0});
    auto& pool = h.Find<ColumnPool>();
    const int before = pool.currentColumn;
    h.Frames(7);
    // The index advances once a frame and wraps round the ring: in a ring of five, starting at 3,
    // seven frames lead to (3 + 7) % 5 = 0. Several moves in one frame would end elsewhere.
    EXPECT_EQ(pool.currentColumn, (before + 7) % pool.columnPoolSize);
    EXPECT_FALSE(Game().deathSequence);
}

// ---- Flaps ----

TEST_F(BonusPlay, AFlapInASteepFallRisesAsFarAsAFlapWhileClimbing) {
    Load();
    Start();
    // Long enough without a flap to build up real falling speed, which the next line confirms
    // before the flap is measured.
    h.RunFor(0.4f);
    ASSERT_LT(Body().velocity().y, -3.0f) << "falling fast";
    const float fromFall = RiseOfFlapNow();

    // Makes a first flap and waits until the chicken is climbing, so that the measured flap starts
    // with upward speed. Were the speeds added together, this rise would be the higher one.
    PressFire();
    h.Frames(4);
    ASSERT_GT(Body().velocity().y, 1.0f) << "climbing";
    const float fromClimb = RiseOfFlapNow();

    EXPECT_GT(fromFall, 0.5f);
    EXPECT_NEAR(fromFall, fromClimb, 0.05f);
}

TEST_F(BonusPlay, TwoTapsWithinATenthOfASecondFlapOnce) {
    Load();
    Start();
    h.RunFor(0.2f);  // well past the start, so the first tap is not held back by the tap limit
    const Vector2 sky{1400, 700};
    const int before = FlapSounds();
    h.input().Tap(0, sky);
    h.Frames(3);  // 0.05 s
    // Comes three frames after the first tap, within the tenth of a second, so it must make no
    // sound of its own.
    h.input().Tap(0, sky);
    h.Frames(3);
    EXPECT_EQ(FlapSounds(), before + 1);

    // Together with the three frames before it, this puts about 0.2 s between the second tap and
    // the third, clear of the limit.
    h.RunFor(0.15f);
    h.input().Tap(0, sky);
    h.Frames(2);
    EXPECT_EQ(FlapSounds(), before + 2) << "a later tap flaps again";
}

enum class FlapInput { FireKey, MouseClick, Touch };

class BonusFlapInputs : public BonusPlay, public ::testing::WithParamInterface<FlapInput> {};

TEST_P(BonusFlapInputs, EachWayOfFlappingFlapsInFlight) {
    Load();
    Start();
    h.RunFor(0.2f);  // well past the start, so the first tap is not held back by the tap limit
    const Vector2 sky{1400, 700};
    const int before = FlapSounds();
    // Each input goes through its own device, and the checks afterwards are the same: exactly one
    // flap sound and upward speed.
    switch (GetParam()) {
        case FlapInput::FireKey: h.input().TapKey(KeyCode::Space); break;
        case FlapInput::MouseClick: h.input().Click(sky); break;
        case FlapInput::Touch: h.input().Tap(0, sky); break;
    }
    h.Frames(2);
    EXPECT_EQ(FlapSounds(), before + 1);
    EXPECT_GT(Body().velocity().y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BonusFlapInputs, ::testing::Values(FlapInput::FireKey, FlapInput::MouseClick, FlapInput::Touch),
    [](const auto& test) {
        const auto& c = test.param;
        return std::string(c == FlapInput::FireKey ? "FireKey" : c == FlapInput::MouseClick ? "MouseClick" : "Touch");
    });

// ---- After the death ----

// ---- Pause ----

TEST_F(BonusPlay, TheWindowGoingAwayInFlightFreezesItUnderThePausedOverlay) {
    Load();
    // Loses focus before the flight starts, to show that the overlay belongs to flight alone.
    h.input().LoseFocus();
    h.Frames(1);
    EXPECT_FALSE(Game().paused) << "the start panel waits by itself";
    EXPECT_FALSE(h.IsShown("PausePanel"));
    h.input().GainFocus();
    Start();
    h.Frames(10);
    h.input().LoseFocus();
    h.Frames(1);
    ASSERT_TRUE(Game().paused);
    EXPECT_TRUE(h.IsShown("PausePanel"));
    EXPECT_EQ(h.TextOf("PauseTitle"), GameManager::instance->GetString("level_paused"));
    auto* music = Game().gameObject().GetComponent<engine::AudioSource>();
    EXPECT_FALSE(music->isPlaying()) << "the music waits with the flight";
    const float y = ChickenY();
    h.input().GainFocus();
    // Two seconds pass for the harness but not for the flight, so the height is compared exactly.
    h.RunFor(2.0f);
    EXPECT_TRUE(Game().paused) << "coming back resumes nothing";
    EXPECT_EQ(ChickenY(), y) << "the chicken hangs where it was";
    PressFire();  // Continue is selected
    EXPECT_FALSE(Game().paused);
    EXPECT_FALSE(h.IsShown("PausePanel"));
    EXPECT_TRUE(music->isPlaying());
    h.Frames(5);
    // Falling below the old height also shows that the press on Continue did not flap, since a
    // flap would have lifted the chicken.
    EXPECT_LT(ChickenY(), y) << "the flight goes on: the chicken falls again";
}

TEST_F(BonusPlay, BackFromThePausedOverlayLeavesForTheMenuAtFullSpeed) {
    h.Register("MainMenu", [](engine::Scene& s) { s.CreateObject("StandInMainMenu"); });
    Load();
    Start();
    h.input().LoseFocus();
    h.Frames(1);
    ASSERT_TRUE(Game().paused);
    h.Click("PauseBackButton");
    h.Frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
    // The time scale is engine-wide and outlives the scene, so it must be back at 1 by the time
    // the menu opens.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the menu must not open frozen";
    EXPECT_FALSE(GameManager::instance->session.Paused());
}

TEST_F(BonusPlay, ClickingContinueResumesTheFlightWithoutAFlap) {
    Load();
    Start();
    h.input().TapKey(KeyCode::Escape);
    h.Frames(1);
    ASSERT_TRUE(Game().paused);
    // Counted while paused, so any sound added afterwards can only come from the click that
    // resumes.
    const int flaps = FlapSounds();
    h.Click("ContinueButton");
    EXPECT_FALSE(Game().paused);
    EXPECT_EQ(FlapSounds(), flaps) << "the click that resumed is not also a flap";
}

TEST_F(BonusPlay, EscapePausesTheFlightAndResumesIt) {
    Load();
    Start();
    h.input().TapKey(KeyCode::Escape);
    h.Frames(1);
    ASSERT_TRUE(Game().paused);
    h.Frames(2);
    h.input().TapKey(KeyCode::Escape);
    h.Frames(1);
    EXPECT_FALSE(Game().paused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BonusPlay, InputInTheTwoSecondsAfterTheDeathPressesNoButton) {
    Load();
    Start();
    FallToDeath();
    // Kept only to compare addresses later; it is not followed again, since the game it points to
    // may be replaced.
    BonusGame* game = &Game();

    // Stands in the middle of the two-second lock. Both the key and a click on the button are
    // tried, because either could start a new game.
    h.RunFor(1.0f);
    PressFire();
    h.Click("TryAgainButton");
    h.Frames(1);
    ASSERT_EQ(BonusGame::instance.get(), game);
    EXPECT_TRUE(Game().deathSequence) << "still the same, finished game";

    // Brings the time since the death to a little over 2.1 s, just past the lock.
    h.RunFor(1.1f);
    PressFire();
    h.Frames(1);
    EXPECT_FALSE(Game().deathSequence) << "after the lock Fire clicks try again";
}

TEST_F(BonusPlay, AfterTheLockTheArrowsAndFireLeaveForTheMainMenu) {
    h.Register("MainMenu", [](engine::Scene&) {});
    Load();
    Start();
    FallToDeath();
    h.RunFor(BonusGame::kDeathInputLock + 0.1f);
    // After the death the try-again button is selected, so one step to the left reaches the back
    // button, and Fire then presses that one.
    h.Tap(static_cast<int>(KeyCode::LeftArrow));
    ASSERT_EQ(Game().currentButton->name, "BackButton");
    PressFire();
    h.Frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// ---- Every window shape ----

class BonusWindows : public ::testing::TestWithParam<engine::testing::WindowSize> {
protected:
    // Opens a window of the row's size and leaves the sounds unloaded, since these tests only look
    // at positions.
    engine::testing::Harness h{{.width = GetParam().width, .height = GetParam().height, .loadSounds = false}};
};

/// The stretch of x that the named strips (their world bounds) cover together, from `from`.
float CoveredTo(const std::vector<engine::GameObject*>& strips, float from) {
    float reach = from;
    // Repeats the pass until no strip extends the reach, so the order of the strips doesn't
    // matter. From -9 with strips 3 to 15 and -9 to 3, the first pass gets to 3, the second to 15,
    // and the third changes nothing and ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const engine::GameObject* s : strips) {
            const engine::Bounds b = s->GetComponent<engine::SpriteRenderer>()->bounds();
            // Allows a seam of 0.01 between neighbours. A strip must also end beyond the reach to
            // count, so every change is progress and the loop can't run for ever.
            if (b.min().x <= reach + 0.01f && b.max().x > reach) reach = b.max().x, grew = true;
        }
    }
    return reach;
}

TEST_P(BonusWindows, SkyAndGroundCoverTheViewAndColumnsComeInFromPastItsRightEdge) {
    RegisterBonusScene();
    h.LoadScene("Bonus");
    h.RunFor(0.5f);
    h.Tap(static_cast<int>(KeyCode::Space));  // Start
    ASSERT_TRUE(BonusGame::instance->isFlying);
    const engine::Camera& cam = *engine::Camera::main();
    // orthographicWidth is taken as half the width of the view: with the camera at 0 and a value
    // of 8, the view runs from -8 to 8.
    const float right = cam.transform().position().x + cam.orthographicWidth(),
                left = right - 2 * cam.orthographicWidth();
    std::vector<engine::GameObject*> sky, ground;
    for (int i = 1; i <= 3; ++i) {
        // Not every numbered strip has to exist; those not found are left out and the others must
        // cover the view by themselves.
        if (auto* o = h.Object("Sky" + std::to_string(i))) sky.push_back(o);
        if (auto* o = h.Object("Ground" + std::to_string(i))) ground.push_back(o);
    }
    auto& pool = h.Find<ColumnPool>();
    // Remembers where each column stood in the frame before. A column met for the first time is
    // only recorded, as there is no earlier place to compare it with.
    std::map<const engine::GameObject*, float> lastX;
    int placed = 0;
    // Runs for at most 720 frames, 12 s at 60 per second, and stops early if the chicken dies.
    for (int frame = 0; frame < 60 * 12 && !BonusGame::instance->deathSequence; ++frame) {
        // Keep flying for a while: a flap whenever the chicken sinks below the middle.
        if (frame % 20 == 0 && h.Find<Chicken>().transform().position().y < 0) h.input().TapKey(KeyCode::Space);
        h.Frames(1);
        // Checked in every frame, since a gap might open only for the moment in which a strip is
        // moved from one end to the other. The start lies a hair left of the view to absorb
        // rounding.
        ASSERT_GE(CoveredTo(sky, left - 0.01f), right) << "sky, frame " << frame;
        ASSERT_GE(CoveredTo(ground, left - 0.01f), right) << "ground, frame " << frame;
        // Columns are matched by object: the ring may take on more of them as it goes.
        for (const auto& ref : pool.columns) {
            const engine::GameObject* column = ref.get();
            const float x = column->transform().position().x;
            const auto seen = lastX.find(column);
            // Columns scroll to the left, so a jump of more than 1 to the right means that the
            // column was placed anew.
            if (seen != lastX.end() && x > seen->second + 1) {  // placed at the right
                ++placed;
                // With the right edge at 8, a column must be placed at 8.7 or beyond.
                EXPECT_GE(x - 0.7f, right) << "a column appears inside the view";
            }
            lastX[column] = x;
        }
    }
    // Makes sure the check on new columns ran at least once; without a placement the loop would
    // pass having proved nothing about them.
    EXPECT_GE(placed, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BonusWindows, ::testing::ValuesIn(engine::testing::kPanelWindowSizes),
                         engine::testing::WindowSizeName);

}  // namespace
}  // namespace game
