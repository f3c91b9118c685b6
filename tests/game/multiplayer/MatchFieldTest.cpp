// The shared field: the spawn bag from the match level, where new chickens enter with both
// players' views in mind, runaways, the speed-up, and the splats drawn over both halves.
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Egg.h"
#include "game/actors/Splats.h"
#include "game/core/Level.h"
#include "game/multiplayer/MatchSplatOverlay.h"
#include "tests/game/multiplayer/MatchFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Checks what walks onto the field the two players share and what is drawn over both their views.
// A test loads the match, sometimes after editing the level's ratios, starts play, then either
// calls the spawner and the queue check by hand or lets time run. The spawner fills from
// mm->spawnQueue, and where chickens enter depends on both cameras, so PlayWithViewsAt sets up
// both before the first request. The last tests compare screen positions from the cameras with
// those of the splat overlay.
class MatchField : public MatchTest {
protected:
    /// The match on level 0 with only Basic (3) and Police (1) chickens.
    void LoadBasicAndPolice() {
        // The two ratios add up to four places in the bag; the other seven are zeroed so that no
        // further kind gets in.
        Load(0, [](GameManager& g) {
            Level& lvl = *g.progress.LevelAt(0);
            lvl.basicRatio = 3;
            lvl.policeRatio = 1;
            lvl.riotRatio = lvl.robotRatio = lvl.ninjaRatio = lvl.helicopterRatio = 0;
            lvl.rocketRatio = lvl.tankRatio = lvl.bunkerRatio = 0;
        });
    }
    // Reads the walls through player 1's camera. The argument means left here, so true gives the
    // smaller x.
    float WallX(bool left) const {
        return (left ? mm->player1.camera->cameraWallLeft : mm->player1.camera->cameraWallRight)
            ->transform()
            .position()
            .x;
    }
    /// Plays with no chicken come by itself yet (the bag as the level gives it), and both views
    /// panned to the x given.
    void PlayWithViewsAt(float x1, float x2) {
        // A copy, taken before play starts and put back afterwards. The start must find nothing to
        // send in by itself, while the later SpawnNextEnemy calls need a filled bag to draw from.
        const auto bag = mm->spawnQueue;
        BeginAndPlay();
        mm->spawnQueue = bag;
        for (int p = 1; p <= 2; ++p) {
            engine::Transform& t = Cam(p).transform();
            t.SetPosition({p == 1 ? x1 : x2, 0, t.position().z});
        }
    }
};

TEST_F(MatchField, TheBagHoldsEachKindOncePerUnitOfItsRatio) {
    LoadBasicAndPolice();
    ASSERT_EQ(mm->spawnQueue.size(), 4u);
    // Bag entries are the same pointers as in mm->enemies, so counting by pointer counts by kind.
    EXPECT_EQ(std::count(mm->spawnQueue.begin(), mm->spawnQueue.end(), mm->enemies[EnemyKind::Basic]), 3);
    EXPECT_EQ(std::count(mm->spawnQueue.begin(), mm->spawnQueue.end(), mm->enemies[EnemyKind::Police]), 1);
}

TEST_F(MatchField, WithoutTheLevelsRecordTheBagStaysEmptyAndNoChickenComes) {
    Load(99);  // no such level
    BeginAndPlay(Pairing::KeyboardAndMouseWithAGamepad, true);
    EXPECT_TRUE(mm->spawnQueue.empty());
    // Time enough for chickens to appear if the empty bag were not respected.
    h.RunFor(12);
    EXPECT_TRUE(engine::FindObjectsOfType<Enemy>().empty());
}

TEST_F(MatchField, TheFieldGrowsByOneChickenATickToSeven) {
    LoadBasicAndPolice();
    BeginAndPlay(Pairing::KeyboardAndMouseWithAGamepad, true);
    // That is 26.1 seconds after the beginning: ten seconds, eight steps of two seconds, and a
    // tenth to be past the last one.
    h.RunUntil(beginTime + 10.0f + 2.0f * 8 + 0.1f);
    EXPECT_EQ(mm->tuning.enemyCount, 7);
    // One more tick by hand shows that seven is a ceiling and not merely the count reached so far.
    mm->IncreaseEnemySpawn();
    EXPECT_EQ(mm->tuning.enemyCount, 7);
}

TEST_F(MatchField, WithBothViewsOnTheLeftWallEveryChickenEntersFromTheRightFacingLeft) {
    LoadBasicAndPolice();
    PlayWithViewsAt(-100, -100);  // the cameras keep to the walls when they next move; here they see past them
    for (int i = 0; i < 6; ++i) mm->SpawnNextEnemy();
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        // Allows for entry up to three units inside the wall: with the wall at 12, any x above 9
        // passes. The negative speed is what shows movement to the left.
        EXPECT_GT(e->transform().position().x, WallX(false) - 3.0f);
        EXPECT_LT(e->speed, 0.0f);
    }
}

TEST_F(MatchField, WithBothViewsOnTheRightWallEveryChickenEntersFromTheLeft) {
    LoadBasicAndPolice();
    PlayWithViewsAt(100, 100);
    for (int i = 0; i < 6; ++i) mm->SpawnNextEnemy();
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        // The mirror of the left wall case: entry near or beyond the left wall, with a positive
        // speed.
        EXPECT_LT(e->transform().position().x, WallX(true) + 3.0f);
        EXPECT_GT(e->speed, 0.0f);
    }
}

TEST_F(MatchField, ASingleHeightBandDrawsChickensFullSizeAndInFront) {
    // Equal bounds give a band of zero height, where a size worked out from the place within the
    // band would divide by zero. Both bands are narrowed because this level's own bag may yield
    // walking or flying kinds.
    Load(0, [](GameManager& g) {
        Level& lvl = *g.progress.LevelAt(0);
        lvl.walkingEnemyMin = lvl.walkingEnemyMax = 0.2f;
        lvl.flyingEnemyMin = lvl.flyingEnemyMax = 0.7f;
    });
    PlayWithViewsAt(0, 0);
    mm->SpawnNextEnemy();
    const auto enemies = engine::FindObjectsOfType<Enemy>();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_FLOAT_EQ(enemies[0]->transform().localScale().x, 1.0f);
    EXPECT_EQ(enemies[0]->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->sortingOrder, 100);
}

TEST_F(MatchField, EverySeventhChickenComesATenthFaster) {
    LoadBasicAndPolice();
    PlayWithViewsAt(0, 0);
    // Six spawns leave the factor at 1.0, the seventh makes it 1.1 and the fourteenth 1.2.
    for (int i = 0; i < 6; ++i) mm->SpawnNextEnemy();
    EXPECT_FLOAT_EQ(mm->progressiveValue(), 1.0f);
    mm->SpawnNextEnemy();
    EXPECT_FLOAT_EQ(mm->progressiveValue(), 1.1f);
    for (int i = 0; i < 7; ++i) mm->SpawnNextEnemy();
    EXPECT_FLOAT_EQ(mm->progressiveValue(), 1.2f);
}

TEST_F(MatchField, AChickenBeyondOneAndAHalfTimesAWallLeavesWithoutPoints) {
    LoadBasicAndPolice();
    BeginAndPlay();
    const float lx = WallX(true);
    Enemy& onTheLine = PlaceEnemy({lx * 1.5f, -2, 0});
    // The left wall's x is negative, so beyond means smaller: a wall at -10 puts the line at -15
    // and this one at -15.05. Exactly on the line still counts as inside.
    Enemy& beyond = PlaceEnemy({lx * 1.5f - 0.05f, -2, 0});
    // Called at once, with no frame in between, so neither chicken has walked off its exact place.
    mm->CheckEnemyQueue();
    EXPECT_FALSE(onTheLine.deadNoPoints);
    EXPECT_TRUE(beyond.deadNoPoints);
}

// ---- The splats over both halves ----

TEST_F(MatchField, TheSplatsBelongToTheWholeScreenCameraAndShowOverBothHalves) {
    Load();
    BeginAndPlay();
    auto& splats = *mm->cameras.uiCamera->gameObject().GetComponent<Splats>();
    EXPECT_FALSE(mm->cameras.uiCamera->enabled()) << "the splats' camera draws nothing of the world";
    auto& overlay = h.Find<MatchSplatOverlay>();
    // The last place of the top row lies in player 2's half; show its splat.
    engine::GameObject* place = splats.splatPositions[7];
    // A splat is hidden or shown by its alpha, so raising it stands in for an egg that has landed.
    place->GetComponent<engine::SpriteRenderer>()->color.a = 1;
    h.Frames(1);
    const engine::Vector2 at = mm->cameras.uiCamera->WorldToScreenPoint(place->transform().position()).xy();
    EXPECT_GT(at.x, static_cast<float>(engine::Screen::width()) * 0.5f);
    bool shown = false;
    for (engine::Image* pic : overlay.splatLayer->GetComponentsInChildren<engine::Image>())
        if (pic->gameObject().activeInHierarchy() &&
            pic->sprite == place->GetComponent<engine::SpriteRenderer>()->sprite) {
            const engine::Rect r = pic->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
            // Several pictures may share a sprite, so one match is enough: its centre has to lie
            // within a pixel of the expected point on both axes.
            shown = shown || (std::fabs(r.center().x - at.x) < 1 && std::fabs(r.center().y - at.y) < 1);
        }
    EXPECT_TRUE(shown) << "a picture of the splat where the whole-screen camera sees its place";
}

TEST_F(MatchField, AnEggFliesFromWhereTheThrowerIsSeenToItsSplat) {
    Load();
    BeginAndPlay();
    auto& overlay = h.Find<MatchSplatOverlay>();
    // Seen by player 2 only: pan player 1 away.
    Cam(1).transform().SetPosition({-12, 0, -10});
    Enemy& thrower = PlaceEnemy({2.0f, -1.0f, 0});
    const engine::Vector2 seen = Cam(2).WorldToScreenPoint(thrower.transform().position()).xy();
    // Player 1's view is twelve units to the left, so the answer has to agree with player 2's
    // camera, to within half a pixel.
    EXPECT_NEAR(overlay.ThrowerOnScreen(thrower.transform().position()).x, seen.x, 0.5f);
    EXPECT_GT(seen.x, static_cast<float>(engine::Screen::width()) * 0.5f);
    // The thrower picks its own moment, so the test waits up to four seconds for the first egg.
    ASSERT_TRUE(h.RunUntil([&] { return overlay.shownEggs() > 0; }, 4));
}

}  // namespace
}  // namespace game::testing
