// Level select through its scene: tiles from the stored scores, the carousel, keys and the
// way into a level or back to the menu.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/SceneLoader.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/ParamName.h"

namespace game {
namespace {

using engine::KeyCode;

// Tests store their scores first and call Load themselves, because the tiles take their state from
// what is stored when the scene comes up.
class LevelSelectScreen : public MenuTest {
protected:
    LevelSelect& ls() { return h.Find<LevelSelect>(); }
    engine::Carousel& carousel() { return *ls().carousel; }
    // at() checks the range, so a wrong index throws and fails the test instead of reading past
    // the list.
    engine::GameObject& tile(int i) { return *ls().levels.at(static_cast<std::size_t>(i)); }
    // True only if the child exists and it and its parents are active. A missing child counts as
    // not shown, just like a hidden one.
    bool Shown(int i, const char* child) {
        engine::GameObject* go = tile(i).Find(std::string("level_thumbnail/") + child);
        return go && go->activeInHierarchy();
    }
    // The tap is handled in the one frame run here, so two Key calls are two presses in successive
    // frames. Tests that need two keys in the same frame call TapKey directly.
    void Key(KeyCode k) {
        h.input().TapKey(k);
        h.Frames(1);
    }
    SceneLoader& loader() { return h.Find<SceneLoader>(); }
};

TEST_F(LevelSelectScreen, WithNothingStoredOnlyTheFirstLevelIsOpenAndNoTileShowsAScore) {
    Load("LevelSelectScene");
    ASSERT_EQ(ls().levels.size(), 15u);
    EXPECT_EQ(gm().router.Live(), LiveController::LevelSelect);
    EXPECT_FALSE(h.IsShown("LoadingScreen"));
    EXPECT_EQ(carousel().currentIndex(), 0);
    for (int i = 0; i < 15; ++i) {
        // Expects false for tile 0 and true for tiles 1 to 14.
        EXPECT_EQ(LevelSelect::IsTileLocked(&tile(i)), i > 0) << "tile " << i;
        for (const char* child : {"Score/ScoreText", "Score/Egg0", "Score/Egg1", "Score/Egg2", "Score/Egg3"})
            EXPECT_FALSE(Shown(i, child)) << "tile " << i << " " << child;
    }
    EXPECT_EQ(tile(0).Find("level_thumbnail/Level Title")->GetComponent<engine::Text>()->text,
              gm().GetString("level_plain_crazy"));
}

// One stored score for level 0 and what it must show. In the cases below egg0 appears only while
// the score earns no other egg, and nextOpen goes with egg1.
struct EggCase {
    int score;
    bool egg0, egg1, egg2, egg3;
    bool nextOpen;
};
class TileEggs : public LevelSelectScreen, public ::testing::WithParamInterface<EggCase> {};

TEST_P(TileEggs, StoredScoreShowsItsEggsAndOpensTheNextLevel) {
    const EggCase& c = GetParam();
    // Has to come before Load; a score stored afterwards would not be in the tiles the scene
    // builds.
    StoreScore(0, c.score);
    Load("LevelSelectScene");
    EXPECT_TRUE(Shown(0, "Score/ScoreText"));
    EXPECT_EQ(tile(0).Find("level_thumbnail/Score/ScoreText")->GetComponent<engine::Text>()->text,
              std::to_string(c.score));
    EXPECT_EQ(Shown(0, "Score/Egg0"), c.egg0);
    EXPECT_EQ(Shown(0, "Score/Egg1"), c.egg1);
    EXPECT_EQ(Shown(0, "Score/Egg2"), c.egg2);
    EXPECT_EQ(Shown(0, "Score/Egg3"), c.egg3);
    EXPECT_EQ(LevelSelect::IsTileLocked(&tile(1)), !c.nextOpen);
}
// 14999 and 15000 lie on either side of the first limit: one point swaps egg0 for egg1 and unlocks
// the next level. 35000 adds egg2 and 75000 adds egg3.
INSTANTIATE_TEST_SUITE_P(Boundaries, TileEggs,
                         ::testing::Values(EggCase{14999, true, false, false, false, false},
                                           EggCase{15000, false, true, false, false, true},
                                           EggCase{35000, false, true, true, false, true},
                                           EggCase{75000, false, true, true, true, true}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Score" + std::to_string(c.score);
                         });

TEST_F(LevelSelectScreen, OpensOnTheFirstLevelWithoutAnEgg) {
    // Levels 0 to 3 are above the 15000 that earns an egg, so level 4 is the first without one and
    // the carousel starts there.
    for (int i = 0; i < 4; ++i) StoreScore(i, 20000);
    Load("LevelSelectScene");
    EXPECT_EQ(carousel().currentIndex(), 4);
    EXPECT_EQ(ls().highlightedLevel, 4);
}

TEST_F(LevelSelectScreen, OpensOnTheFirstLevelOnceEveryLevelHasAnEgg) {
    // 15000 is just enough for an egg. With no eggless level left to open on, the choice falls
    // back to index 0.
    for (int i = 0; i < 15; ++i) StoreScore(i, 15000);
    Load("LevelSelectScene");
    EXPECT_EQ(carousel().currentIndex(), 0);
    EXPECT_FALSE(LevelSelect::IsTileLocked(&tile(14)));
}

TEST_F(LevelSelectScreen, ALockedTileCannotBeOpenedAndSaysWhy) {
    Load("LevelSelectScene");
    EXPECT_EQ(h.TextOf("LockedTitle"), "");
    Key(KeyCode::RightArrow);
    // Gives the carousel time to finish its scroll, so that the tile is centred and the caption
    // explains the lock.
    h.RunFor(0.5f);
    ASSERT_EQ(carousel().currentIndex(), 1);
    EXPECT_EQ(h.TextOf("LockedTitle"), gm().GetString("levelselect_title"));
    EXPECT_EQ(h.TextOf("LockedSubtitle"), gm().GetString("levelselect_subtitle"));
    // Return, Space and a click on the centre are tried in turn; the lock has to hold against each
    // of them.
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    h.Click(tile(1).name);  // a click on the centred tile
    h.Frames(5);
    EXPECT_FALSE(loader().loadScene);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelSelectScene");
}

TEST_F(LevelSelectScreen, FireOpensTheCentredLevel) {
    // 16000 earns level 0 its egg, so the screen opens on level 1, and Space needs no scrolling
    // first.
    StoreScore(0, 16000);
    Load("LevelSelectScene");
    ASSERT_EQ(carousel().currentIndex(), 1);
    Key(KeyCode::Space);
    EXPECT_EQ(gm().progress.level(), 1);
    EXPECT_TRUE(h.IsShown("LoadingScreen"));
    EXPECT_FALSE(h.IsShown("ArrowLeft"));
    EXPECT_TRUE(ArrivesAt("LevelScene"));
}

TEST_F(LevelSelectScreen, ClickingASideTileCentresItAndAClickOnTheCentreOpensIt) {
    // Puts level 1 in the centre, which makes tile 0 an open tile at the side.
    StoreScore(0, 16000);
    Load("LevelSelectScene");
    h.Click(tile(0).name);
    EXPECT_FALSE(loader().loadScene) << "a side tile is brought to the centre first";
    h.RunFor(0.5f);
    EXPECT_EQ(carousel().currentIndex(), 0);
    h.Click(tile(0).name);
    EXPECT_EQ(gm().progress.level(), 0);
    EXPECT_EQ(loader().scene, "LevelScene");
}

TEST_F(LevelSelectScreen, DownSelectsBackAndFireThenReturnsToTheMenu) {
    Load("LevelSelectScene");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "BackButton");
    Key(KeyCode::UpArrow);
    // An empty name means nothing is selected: Up leaves the back button and hands the keys back
    // to the carousel.
    EXPECT_EQ(Selected(), "");
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_FALSE(loader().scene == "LevelScene");
    EXPECT_EQ(loader().scene, "MainMenu");
    EXPECT_TRUE(ArrivesAt("MainMenu"));
}

TEST_F(LevelSelectScreen, BackWithADirectionInOneFrameGoesBackWithoutScrolling) {
    Load("LevelSelectScene");
    // Both taps are queued before the single frame, so the screen sees them together and has to
    // let Back win over the scroll.
    h.input().TapKey(KeyCode::Backspace);
    h.input().TapKey(KeyCode::D);
    h.Frames(1);
    EXPECT_EQ(carousel().currentIndex(), 0);
    EXPECT_EQ(loader().scene, "MainMenu");
}

TEST_F(LevelSelectScreen, AHeldKeyScrollsOneTileEveryThreeTenths) {
    Load("LevelSelectScene");
    h.input().KeyDown(KeyCode::D);
    // The press itself scrolls once, and holding repeats after 0.3 s. At 0.25 s only the first
    // step has happened; at 0.35 s the second has too.
    h.RunFor(0.25f);
    EXPECT_EQ(carousel().currentIndex(), 1);
    h.RunFor(0.1f);
    EXPECT_EQ(carousel().currentIndex(), 2);
    h.input().KeyUp(KeyCode::D);
}

TEST_F(LevelSelectScreen, ASecondRequestDuringTheLoadChangesNothing) {
    Load("LevelSelectScene");
    Key(KeyCode::Escape);
    ASSERT_TRUE(loader().loadScene);
    // The target is fixed when the load begins. Changing the field and asking again must not
    // redirect a load already under way, so the main menu still arrives.
    loader().scene = "LevelScene";  // as a caller changing its mind
    loader().ShowLoadingScreen();
    EXPECT_TRUE(ArrivesAt("MainMenu"));
}

}  // namespace
}  // namespace game
