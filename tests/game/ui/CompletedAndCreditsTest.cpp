// The completed scene and the credits played through their scenes.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerOptions.h"
#include "game/ui/CompletedScene.h"
#include "game/ui/Credits.h"
#include "game/ui/CreditsParade.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::testing::Inside;
using engine::testing::Overlaps;
using engine::testing::ScreenRect;
using engine::testing::WindowSize;

class Completed : public ScreensTest {
protected:
    CompletedScene& Scene() { return h.Find<CompletedScene>(); }
};

TEST_F(Completed, TheFanfarePlaysOnceHoweverLongTheSceneryStaysDown) {
    Load("CompletedScene");
    // Twelve seconds reach well into the fireworks, which the other tests here expect within ten.
    // A fanfare started again on the way would raise the count above one.
    h.RunFor(12.0f);
    EXPECT_EQ(TimesPlayed("fanfare"), 1);
    EXPECT_TRUE(Scene().fireworksStarted);
}

TEST_F(Completed, ContinueWaitsThreeSecondsIntoTheFireworksThenFireLeavesForLevelSelect) {
    Load("CompletedScene");
    // Waits for the state itself, with ten seconds as a limit, so the test doesn't depend on
    // exactly how long the scenery takes.
    ASSERT_TRUE(h.RunUntil([&] { return Scene().fireworksStarted; }, 10));
    EXPECT_TRUE(h.IsShown("Congratulations"));
    EXPECT_EQ(h.TextOf("Congratulations"), Manager().GetString("congrats"));
    Press(KeyCode::Space);
    EXPECT_FALSE(h.IsShown("ContinueButton")) << "Fire in the first seconds of fireworks does nothing";
    EXPECT_EQ(Current(), "CompletedScene");
    // The limit is the three-second delay plus half a second to spare. It runs from after the
    // early press, so a press that restarted the wait by more than that margin would fail here.
    ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("ContinueButton"); }, 3.5f));
    EXPECT_GT(Scene().fireworksTime, CompletedScene::kContinueDelay);
    Press(KeyCode::Space);
    EXPECT_EQ(Current(), "LevelSelectScene");
}

// Adds only the parameter interface, since the Test base already comes with Completed.
class CompletedBack : public Completed, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(CompletedBack, OnceContinueShowsBackLeavesForLevelSelectAsContinueDoes) {
    Load("CompletedScene");
    ASSERT_TRUE(h.RunUntil([&] { return Scene().fireworksStarted; }, 10));
    // The same key is pressed twice, before and after the button shows, so the two results differ
    // only by the moment of the press.
    Press(GetParam());
    EXPECT_EQ(Current(), "CompletedScene") << "not before the button shows";
    ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("ContinueButton"); }, 3.5f));
    Press(GetParam());
    EXPECT_EQ(Current(), "LevelSelectScene");
}

INSTANTIATE_TEST_SUITE_P(Keys, CompletedBack, ::testing::Values(KeyCode::Escape, KeyCode::Backspace),
                         [](const auto& i) { return i.param == KeyCode::Escape ? "Escape" : "Backspace"; });

// Reduced motion: the bursts glow softer (and spread less), so nothing flashes across the sky.
class CompletedMotion : public Completed, public ::testing::WithParamInterface<bool> {};

TEST_P(CompletedMotion, ReducedMotionKeepsTheFireworksSoft) {
    // Set before the scene loads, so that the whole show runs under the chosen option.
    PlayerOptions::SetReducedMotion(GetParam());
    Load("CompletedScene");
    ASSERT_TRUE(h.RunUntil([&] { return Scene().fireworksStarted; }, 10));
    float brightest = 0;
    // Keeps the highest alpha of any visible spark over 360 frames, since a single frame could
    // fall between bursts or catch sparks that are nearly out.
    for (int i = 0; i < 360; ++i) {
        h.Frames(1);
        for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
            if (r->gameObject().name != "Spark" || r->color.a <= 0) continue;
            brightest = std::max(brightest, r->color.a);
        }
    }
    // Without this check, a show with no sparks at all would pass the reduced case, as 0 is below
    // its limit.
    ASSERT_GT(brightest, 0.0f) << "the fireworks still go off";
    if (GetParam()) {
        // The small addition only absorbs float rounding. The limits of 0.6 here and 0.9 below lie
        // apart, so one brightness can't satisfy both cases and the option must have an effect.
        EXPECT_LE(brightest, 0.6f + 1e-4f);
    } else {
        EXPECT_GT(brightest, 0.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, CompletedMotion, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Reduced" : "Full"; });

struct AnyPress {
    const char* name;
    int key;  // -1: a mouse click
};
class CreditsExit : public ScreensTest, public ::testing::WithParamInterface<AnyPress> {};

TEST_P(CreditsExit, AnyButtonReturnsToTheMenu) {
    Load("Credits");
    // The credits must still be up after a few frames without input; otherwise the change of scene
    // below would prove nothing about the press.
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

INSTANTIATE_TEST_SUITE_P(Presses, CreditsExit,
                         ::testing::Values(AnyPress{"Fire", static_cast<int>(KeyCode::Space)},
                                           AnyPress{"Return", static_cast<int>(KeyCode::Return)},
                                           AnyPress{"Escape", static_cast<int>(KeyCode::Escape)},
                                           AnyPress{"UnboundKey", static_cast<int>(KeyCode::F)},
                                           AnyPress{"ChangeWeapon", static_cast<int>(KeyCode::Tab)},
                                           AnyPress{"Click", -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScreensTest, CreditsShowEveryLineInTheCurrentLanguage) {
    Load("Credits");
    // Pairs each label's object name with the key of its text.
    const std::pair<const char*, const char*> lines[] = {
        {"DevLabel", "credits_dev"},       {"DevProDir", "credits_dev_pd"},     {"DevLeadPro", "credits_dev_lp"},
        {"PubLabel", "credits_pub"},       {"PubMD", "credits_pub_md"},         {"PubSD", "credits_pub_sd"},
        {"PubOps", "credits_pub_om"},      {"PubLeadTester", "credits_pub_lt"}, {"PubTester", "credits_pub_te"},
        {"PubJnTesters", "credits_pub_jt"}};
    for (const auto& [label, key] : lines) {
        const std::string text = Manager().GetString(key);
        // Checked before the comparison because a missing key could give "####" on both sides, and
        // the two would then match.
        EXPECT_NE(text, "####") << key;
        EXPECT_EQ(h.TextOf(label), text) << label;
    }
    EXPECT_EQ(Manager().router.Live(), LiveController::Credits);
}

TEST_F(ScreensTest, TheCreditsParadeWalksAcrossAndComesRoundAgain) {
    Load("Credits");
    CreditsParade& parade = h.Find<CreditsParade>();
    ASSERT_GE(parade.walkers.size(), 3u);
    // Takes the x positions in the order of the walkers list, so index i means the same walker in
    // every sample.
    auto xs = [&] {
        std::vector<float> x;
        for (const auto& w : parade.walkers) x.push_back(w.body->anchoredPosition.x);
        return x;
    };
    const std::vector<float> start = xs();
    h.RunFor(1.0f);
    const std::vector<float> later = xs();
    // After one second the distance covered should equal the speed, give or take 5: a walker with
    // speed 90 must have moved between 85 and 95. This also requires that no walker comes round
    // during that second.
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_NEAR(later[i] - start[i], parade.walkers[i].speed, 5.0f) << "walker " << i << " moves on its own";

    // Long enough for every walker to leave on the right; each comes back in from the left.
    const float halfRun = parade.LaneWidth() / 2 + parade.margin;
    std::vector<bool> cameRound(start.size(), false);
    std::vector<float> last = later;
    // Sixty steps of half a second make 30 seconds of walking.
    for (int step = 0; step < 60; ++step) {
        h.RunFor(0.5f);
        const std::vector<float> now = xs();
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Positions are measured from the middle of the lane, so they run from -halfRun to
            // halfRun, with one unit of slack. A lane 1920 wide with a margin of 100 would give a
            // halfRun of 1060.
            EXPECT_GE(now[i], -halfRun - 1) << "walker " << i;
            EXPECT_LE(now[i], halfRun + 1) << "walker " << i;
            // Walkers move to the right, so an x smaller than half a second earlier means that
            // this one has come back in from the left.
            if (now[i] < last[i]) cameRound[i] = true;
        }
        last = now;
    }
    for (std::size_t i = 0; i < cameRound.size(); ++i) EXPECT_TRUE(cameRound[i]) << "walker " << i;
    EXPECT_EQ(Current(), "Credits") << "the parade alone never leaves the screen";
}

// Has a harness of its own so that each case can choose the window size, which is fixed when the
// harness is built.
class CreditsLayout : public ::testing::TestWithParam<WindowSize> {
protected:
    engine::testing::Harness h{{.width = GetParam().width, .height = GetParam().height, .loadSounds = false}};
    CreditsLayout() {
        RegisterCreditsScene();
        // The credits lead back to "MainMenu", so that name has to exist; a scene with a single
        // object is enough for a layout test.
        h.Register("MainMenu", [](engine::Scene& s) { s.CreateObject("StandInMainMenu"); });
    }
    engine::Rect Of(const std::string& path) { return ScreenRect(h.Require(path)); }
};

TEST_P(CreditsLayout, LinesStayOnTheBoardAndTheParadeBackAndHintKeepClearOfIt) {
    // The layout is measured only after a frame has run on the loaded scene.
    h.LoadScene("Credits");
    h.Frames(1);
    const engine::Rect screen = engine::testing::ScreenArea(GetParam());
    const engine::Rect board = Of("Canvas/SafeArea/Board");
    const engine::Rect badge = Of("Canvas/SafeArea/Badge");
    EXPECT_TRUE(Inside(board, screen)) << board;
    for (const char* line : {"DevLabel", "DevProDir", "DevLeadPro", "PubLabel", "PubMD", "PubSD", "PubOps",
                             "PubLeadTester", "PubTester", "PubJnTesters"})
        EXPECT_TRUE(Inside(Of(std::string("Canvas/SafeArea/Board/") + line), board)) << line;
    for (const char* corner : {"Canvas/SafeArea/BackButton", "Canvas/SafeArea/HintLabel"}) {
        const engine::Rect r = Of(corner);
        EXPECT_TRUE(Inside(r, screen)) << corner << " " << r;
        EXPECT_FALSE(Overlaps(r, board)) << corner;
        EXPECT_FALSE(Overlaps(r, badge)) << corner;
    }
    const CreditsParade& parade = h.Find<CreditsParade>();
    // Walkers move, so one look isn't enough: eight samples, 1.5 seconds apart, follow them over
    // 10.5 seconds.
    for (int step = 0; step < 8; ++step) {
        for (const auto& w : parade.walkers) {
            const engine::Rect r = ScreenRect(w.body->gameObject());
            // Only y is held to the screen, with half a unit of slack, because walkers pass beyond
            // the left and right edges as they come round.
            EXPECT_GE(r.y, screen.y - 0.5f) << w.body->gameObject().name << " walks on the screen";
            EXPECT_FALSE(Overlaps(r, board)) << w.body->gameObject().name << " walks below the board";
            EXPECT_FALSE(Overlaps(r, Of("Canvas/SafeArea/BackButton")));
        }
        h.RunFor(1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CreditsLayout, ::testing::ValuesIn(engine::testing::kWindowSizes),
                         engine::testing::WindowSizeName);

}  // namespace
}  // namespace game
