// Enemies: turning at the level's edges, damage, death, ghosts and leaving play.
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/Enemy.h"
#include "game/core/Achievement.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"
#include "tests/game/actors/ActorsFixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Fixture with one enemy template between two edge triggers. `build` reads `config` when Load()
// runs, so a test that wants another kind of enemy changes `config` first and then loads. Spawn()
// and Progress() need the loaded scene: the template and the game manager do not exist before it.
class EnemyTest : public ActorsTest {
protected:
    GameObject* enemyTemplate = nullptr;
    EnemyKindConfig config;

    EnemyTest() {
        // The kind decides which achievement a kill counts towards; the tests look up
        // "enemy_police".
        config.kind = EnemyKind::Police;
        config.speed = 2.0f;
        config.maxDamage = 100;
        build = [this](engine::Scene& s) {
            AddWall(s, "WallLeft", -4.0f);
            AddWall(s, "WallRight", 4.0f);
            enemyTemplate = &CreateEnemyTemplate(s, config);
        };
    }

    // Copies the template and switches the copy on, so the enemy is active whatever state it was
    // copied in. Flip() comes last and turns it to walk left, which makes its speed negative.
    Enemy& Spawn(engine::Vector3 at, bool faceLeft = false) {
        GameObject& copy = engine::Object::Instantiate(*enemyTemplate, at, {0, 0, 0});
        copy.SetActive(true);
        auto& e = *copy.GetComponent<Enemy>();
        if (faceLeft) e.Flip();
        return e;
    }

    // Returns -1 for an unknown title, so a test that expects 0 also proves that the achievement
    // exists.
    int Progress(const std::string& title) {
        auto* ac = AchievementsOf(gm());
        const int i = ac->AchievementIndexForTitle(title);
        return i < 0 ? -1 : ac->achievements[static_cast<std::size_t>(i)]->progress;
    }
};

TEST_F(EnemyTest, SpawnedOnAnEdgeWalksInThenTurnsAtTheFarEdge) {
    Load();
    // Spawned overlapping the right edge trigger and facing left, as the spawner places it.
    Enemy& e = Spawn({3.8f, 0, 0}, /*faceLeft=*/true);
    RunFor(0.5f);
    EXPECT_LT(e.speed, 0) << "the edge it was born on must not turn it back";
    EXPECT_LT(e.transform().position().x, 3.8f);
    // It reaches the left edge after about 3.8 s and turns there.
    RunFor(4.0f);
    EXPECT_GT(e.speed, 0);
    EXPECT_TRUE(e.facingRight());
    EXPECT_GT(e.transform().localScale().x, 0);
    // An enemy that missed the edge would have walked 4.5 s x 2 = 9 units, from 3.8 to -5.2.
    EXPECT_GT(e.transform().position().x, -4.5f);
}

struct HitCase {
    const char* name;
    std::vector<int> hits;
    // Waited only between hits, so it has no effect in cases with a single hit.
    float gap;  // seconds between hits
    float fraction;
    bool dies;
    int hitSounds;
};

class EnemyDamage : public EnemyTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyDamage, FractionDeathAndHitSounds) {
    const HitCase& c = GetParam();
    Load();
    Enemy& e = Spawn({0, 0, 0});
    Frames(2);
    // Drops whatever was played while the scene started, so that only sounds caused by the hits
    // are counted.
    audio->ClearEvents();
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        if (i > 0) RunFor(c.gap);
        e.ApplyDamage(c.hits[i]);
    }
    // The fraction is total damage over maxDamage: 20 - 10 of 100 gives 0.1. It is read straight
    // after the hits, whereas death is checked one frame later.
    EXPECT_NEAR(e.damageFraction(), c.fraction, 1e-4f);
    Frames(1);
    EXPECT_EQ(e.dead, c.dies);
    EXPECT_EQ(Played("cluck"), c.hitSounds) << "hit sounds";
    EXPECT_EQ(Played("chicken_death"), c.dies ? 1 : 0) << "death sound";
    if (c.dies) {
        EXPECT_EQ(e.speed, 0.0f);
    }
}

// Hits 0.2 s apart share one cluck and hits 0.7 s apart do not, so the pause between clucks lies
// in between. The killing hit plays the death sound instead of a cluck.
INSTANTIATE_TEST_SUITE_P(Hits, EnemyDamage,
                         ::testing::Values(HitCase{"TwoHalvesKillWithOneHitSound", {50, 50}, 1.0f, 1.0f, true, 1},
                                           HitCase{"OneFullHitKillsSilently", {100}, 0.0f, 1.0f, true, 0},
                                           HitCase{"RapidHitsMakeOneSound", {10, 10, 10}, 0.2f, 0.3f, false, 1},
                                           HitCase{"HitsFurtherApartEachSound", {10, 10}, 0.7f, 0.2f, false, 2},
                                           HitCase{"ZeroDamageChangesNothing", {0}, 0.0f, 0.0f, false, 0},
                                           HitCase{"NegativeDamageHealsSilently", {20, -10}, 1.0f, 0.1f, false, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(EnemyTest, DeadEnemyIgnoresFurtherHits) {
    Load();
    Enemy& e = Spawn({0, 0, 0});
    Frames(2);
    e.ApplyDamage(100);
    Frames(1);
    ASSERT_TRUE(e.dead);
    const int kills = Progress("enemy_police");
    audio->ClearEvents();
    e.ApplyDamage(50);
    // Longer than the pause between clucks, so the silence after the second hit comes from being
    // dead.
    RunFor(1.0f);
    e.ApplyDamage(50);
    Frames(2);
    EXPECT_TRUE(e.dead);
    EXPECT_EQ(Played("cluck"), 0);
    EXPECT_EQ(Played("chicken_death"), 0) << "a corpse dies once";
    EXPECT_EQ(Progress("enemy_police"), kills) << "a kill counts once";
    // Without this, the comparison above would also hold if the first kill had never been counted.
    EXPECT_EQ(kills, 1);
}

TEST_F(EnemyTest, KillInAMatchRecordsNoAchievement) {
    Load();
    // Set after Load(), which creates the game manager, and before the kill.
    gm().multiplayer = true;
    Enemy& e = Spawn({0, 0, 0});
    Frames(2);
    e.ApplyDamage(100);
    Frames(1);
    // Proves that the enemy did die, so the missing progress is due to the match.
    EXPECT_EQ(Played("chicken_death"), 1);
    EXPECT_EQ(Progress("enemy_police"), 0);
}

TEST_F(EnemyTest, GhostFadesInRisesToTheTopAndIsReleasedWithItsEnemy) {
    Load();
    Enemy& e = Spawn({1, -2, 0});
    Frames(2);
    e.ApplyDamage(100);
    Frames(1);
    GameObject* ghost = e.ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->CompareTag("Ghost"));
    EXPECT_NEAR(ghost->transform().position().y, 0.0f, 1e-4f) << "2 units above the enemy";
    EXPECT_NEAR(ghost->transform().position().x, e.transform().position().x, 1e-4f);
    // The refs turn false once their objects are released; `e` and `ghost` must not be used after
    // that.
    engine::Ref<GameObject> ghostRef(ghost), enemyRef(&e.gameObject());

    RunFor(0.2f);
    EXPECT_FALSE(e.ghostRising()) << "fades in first";
    EXPECT_NEAR(ghost->transform().position().y, 0.0f, 1e-4f);
    RunFor(0.4f);
    EXPECT_TRUE(e.ghostRising());
    const float risen = ghost->transform().position().y;
    RunFor(1.0f);
    // One second at the slowest speed gives 0.5 units; 0.4 leaves some slack.
    EXPECT_GT(ghost->transform().position().y, risen + 0.4f) << "rises at 0.5 to 1.5 units per second";
    // The enemy's own sprite fades out from two seconds after the death.
    RunFor(2.5f);
    // Stops the test here if the enemy has already gone, because the next line reads through `e`.
    ASSERT_TRUE(enemyRef);
    EXPECT_LT(e.gameObject().GetComponent<engine::SpriteRenderer>()->color.a, 0.5f);
    // 7 units to rise at no less than 0.5 per second.
    RunFor(15.0f);
    EXPECT_FALSE(enemyRef) << "the enemy leaves play once its ghost arrives";
    EXPECT_FALSE(ghostRef) << "the arrived ghost is released too";
}

TEST_F(EnemyTest, StrayEnemyDiesSilentlyAndItsGhostRisesFast) {
    Load();
    Enemy& e = Spawn({0, 0, 0});
    engine::Ref<GameObject> enemyRef(&e.gameObject());
    Frames(2);
    audio->ClearEvents();
    // Only a flag is set here; the enemy acts on it during the next frame.
    e.deadNoPoints = true;
    Frames(1);
    EXPECT_TRUE(e.dead);
    EXPECT_EQ(Played("chicken_death"), 0);
    EXPECT_EQ(Progress("enemy_police"), 0);
    // Fade-in (~0.35 s) plus 5 units at 10 per second.
    RunFor(1.2f);
    // About 0.35 + 0.5 = 0.85 s is needed. At the ordinary 0.5 to 1.5 units per second the ghost
    // would still be on its way.
    EXPECT_FALSE(enemyRef);
}

TEST_F(EnemyTest, KindWithoutGhostLeavesFiveSecondsAfterDeath) {
    // Must come before Load(), where the template is made from `config`.
    config.ghostCount = 0;
    Load();
    Enemy& e = Spawn({0, 0, 0});
    engine::Ref<GameObject> enemyRef(&e.gameObject());
    Frames(2);
    e.ApplyDamage(100);
    Frames(1);
    EXPECT_EQ(e.ghost(), nullptr);
    // The two waits bracket the five seconds: still there at 4.8 s, gone by 5.2 s.
    RunFor(4.8f);
    EXPECT_TRUE(enemyRef);
    RunFor(0.4f);
    EXPECT_FALSE(enemyRef);
}

}  // namespace
}  // namespace game::testing
