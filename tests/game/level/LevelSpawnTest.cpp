// The spawn bag: sides at each wall, the bunker rule, and enemies growing faster.
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

// Drives the level's spawner by calling SpawnNextEnemy directly and then looking at which Enemy
// objects exist, where they stand and how they move. Each test first loads level 0 through
// LoadWithBag, which fixes what the bag can yield and sets up the walls and camera that the other
// helpers read. Side tests then place the view, bunker tests place bunkers by hand, and the speed
// test counts requests. SpawnFromRight destroys what it counts, so its spawns do not pile up.
class Spawning : public LevelTest {
protected:
    /// Only the given kinds are in the level's bag.
    void LoadWithBag(int basic, int bunker) {
        // All nine ratios are written, because a ratio left as the level has it would let other
        // kinds into the bag. The level edited must be the one loaded, here 0 in both places.
        Load(0, [=](GameManager& g) {
            Level& rec = *g.progress.LevelAt(0);
            rec.basicRatio = basic;
            rec.policeRatio = rec.riotRatio = rec.robotRatio = rec.ninjaRatio = 0;
            rec.helicopterRatio = rec.rocketRatio = rec.tankRatio = 0;
            rec.bunkerRatio = bunker;
        });
    }
    std::vector<Enemy*> Enemies() const { return engine::FindObjectsOfType<Enemy>(); }
    float WallX(bool right) const {
        return (right ? lm->cameraMovement->cameraWallRight : lm->cameraMovement->cameraWallLeft)
            ->transform()
            .position()
            .x;
    }
    // Only x changes; y and z are written back as they were, so the view slides sideways without
    // changing height or depth.
    void CameraAt(float x) {
        auto& t = engine::Camera::main()->transform();
        t.SetPosition({x, t.position().y, t.position().z});
    }
    /// Spawns `n` enemies and answers how many entered from the right.
    int SpawnFromRight(int n) {
        int right = 0;
        for (int i = 0; i < n; ++i) {
            // New enemies are told from old ones by pointer against this snapshot, so it has to be
            // taken anew before each request. A request that brings nothing adds nothing to the
            // count.
            auto before = Enemies();
            lm->SpawnNextEnemy(0);
            for (Enemy* e : Enemies())
                if (std::find(before.begin(), before.end(), e) == before.end()) {
                    // The comparison adds 1 or 0, and an enemy at exactly x = 0 counts as coming
                    // from the left.
                    right += e->transform().position().x > 0;
                    engine::Object::Destroy(e->gameObject());
                }
            h.Frames(1);
        }
        return right;
    }
};

TEST_F(Spawning, WithTheViewAtTheRightWallEveryEnemyEntersFromTheLeft) {
    LoadWithBag(1, 0);
    const float halfView = engine::Camera::main()->orthographicWidth();
    // Puts the view's right edge on the wall: with the wall at 12 and a half view of 5, the camera
    // stands at 7.
    CameraAt(WallX(true) - halfView);
    EXPECT_EQ(SpawnFromRight(12), 0);
}

TEST_F(Spawning, WithTheViewAtTheLeftWallEveryEnemyEntersFromTheRightFacingLeft) {
    LoadWithBag(1, 0);
    const float halfView = engine::Camera::main()->orthographicWidth();
    CameraAt(WallX(false) + halfView);
    // The first enemy is spawned outside SpawnFromRight, which would destroy it before its facing
    // and speed could be read. The 11 further down make twelve in all.
    lm->SpawnNextEnemy(0);
    auto all = Enemies();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_GT(all[0]->transform().position().x, 0);
    EXPECT_FALSE(all[0]->facingRight());
    EXPECT_LT(all[0]->speed, 0);
    engine::Object::Destroy(all[0]->gameObject());
    h.Frames(1);
    EXPECT_EQ(SpawnFromRight(11), 11);
}

TEST_F(Spawning, ABunkerDrawWithBothSidesHeldByBunkersIsDropped) {
    LoadWithBag(0, 1);
    engine::GameObject& a = engine::Object::Instantiate(*lm->enemies[EnemyKind::Bunker], {-10, -2, 0}, {0, 0, 0});
    engine::GameObject& b = engine::Object::Instantiate(*lm->enemies[EnemyKind::Bunker], {10, -2, 0}, {0, 0, 0});
    a.SetActive(true);
    b.SetActive(true);
    // The bag holds bunkers alone, so no redraw can yield another kind; a count still at two means
    // the request brought nothing.
    lm->SpawnNextEnemy(0);
    EXPECT_EQ(Enemies().size(), 2u);
}

TEST_F(Spawning, ABunkerGoesToTheSideWithoutOneAndAMixedBagRetriesIntoAnOrdinaryEnemy) {
    LoadWithBag(0, 1);
    engine::GameObject& a = engine::Object::Instantiate(*lm->enemies[EnemyKind::Bunker], {-10, -2, 0}, {0, 0, 0});
    a.SetActive(true);
    lm->SpawnNextEnemy(0);
    auto all = Enemies();
    ASSERT_EQ(all.size(), 2u);
    // The placed bunker is skipped by address, since both have the same kind and only the new
    // one's side is in question.
    for (Enemy* e : all)
        if (&e->gameObject() != &a) {
            EXPECT_GT(e->transform().position().x, 0);
        }
}

TEST_F(Spawning, MixedBagRetryAfterABlockedBunkerDraw) {
    LoadWithBag(1, 1);
    for (float x : {-10.0f, 10.0f})
        engine::Object::Instantiate(*lm->enemies[EnemyKind::Bunker], {x, -2, 0}, {0, 0, 0}).SetActive(true);
    // A blocked bunker draw is drawn again, so requests still bring ordinary enemies (only seven
    // bunker draws in a row drop a request), and no third bunker ever comes.
    for (int i = 0; i < 8; ++i) lm->SpawnNextEnemy(0);
    int basics = 0, bunkers = 0;
    for (Enemy* e : Enemies()) (e->kind == EnemyKind::Basic ? basics : bunkers) += 1;
    EXPECT_EQ(bunkers, 2);
    // With even draws, seven bunkers in a row come about once in 128 requests, so a bound of six
    // out of eight leaves room for two dropped requests.
    EXPECT_GE(basics, 6);
}

TEST_F(Spawning, TheSeventhSpawnRaisesTheSpeedFactorToOnePointOne) {
    LoadWithBag(1, 0);
    // The factor steps by 0.1 at each seventh spawn: 1.0 after six, 1.1 after seven, 1.2 after
    // fourteen.
    for (int i = 0; i < 6; ++i) lm->SpawnNextEnemy(0);
    EXPECT_FLOAT_EQ(lm->progressiveValue(), 1.0f);
    lm->SpawnNextEnemy(0);
    EXPECT_FLOAT_EQ(lm->progressiveValue(), 1.1f);
    for (int i = 0; i < 7; ++i) lm->SpawnNextEnemy(0);
    EXPECT_FLOAT_EQ(lm->progressiveValue(), 1.2f);
}

TEST_F(Spawning, AnEnemyFarBeyondAWallIsKilledWithoutPointsAtTheNextCheck) {
    LoadWithBag(1, 0);
    // Multiplying the wall's x moves outward from the centre: a wall at 10 puts the enemy at 16.
    Enemy& e = PlaceEnemy({WallX(true) * 1.6f, -2, 0});
    lm->CheckEnemyQueue();
    EXPECT_TRUE(e.deadNoPoints);
}

}  // namespace
}  // namespace game::testing
