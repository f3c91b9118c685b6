// Chickens in the level scene among the things the level puts beside them: the ammo crate, the
// edges, and one another dead or alive.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/AmmoCrate.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

// Places chickens and crates by hand in the loaded level, runs it for a while and checks the
// outcome: whether walkers turn, which chicken a shot strikes, how a downed flier falls, and what
// is heard with effects muted. Walker and Crate set up the movement tests; the shooting tests
// begin play first and click on a collider's centre. Where chickens overlap, the sorting order
// settles which is in front. Newly placed chickens get at least a frame before they are shot.
class LevelEnemies : public LevelTest {
protected:
    /// A walker at `at`, old enough to turn at anything it meets, walking at `speed`.
    Enemy& Walker(engine::Vector3 at, float speed) {
        Enemy& e = PlaceEnemy(at);
        h.RunFor(1.0f);  // past the grace period in which nothing turns a newcomer
        // Set after the wait, so the test's speed replaces whatever the chicken had by then; the
        // sign is the direction, positive for right.
        e.speed = speed;
        return e;
    }
    /// A copy of the level's crate at `at`; `resting` stops it there as a landed one is.
    AmmoCrate& Crate(engine::Vector3 at, bool resting) {
        // Copied straight from the template, without going through the level's queue and
        // announcement.
        engine::GameObject& c = engine::Object::Instantiate(*lm->crateState.ammoCrate, at, {0, 0, 0});
        c.SetActive(true);
        // The crate gets a frame to start before its body is altered.
        h.Frames(1);
        if (resting) {
            auto* rb = c.GetComponent<engine::Rigidbody2D>();
            // Both settings are needed: without gravity it would still drift at the speed it had,
            // and with gravity it would start falling again.
            rb->gravityScale = 0;
            rb->SetVelocity({0, 0});
        }
        return *c.GetComponent<AmmoCrate>();
    }
};

TEST_F(LevelEnemies, ChickensWalkThroughALandedCrateWithoutTurning) {
    Load();
    Crate({0, -2.5f, 0}, /*resting=*/true);
    Enemy& fromLeft = Walker({-3, -2.5f, 0}, 2.0f);
    // Placing this one runs the level for a second, during which the first walker is already on
    // its way.
    Enemy& fromRight = Walker({3, -2.5f, 0}, -2.0f);
    h.RunFor(3.0f);
    EXPECT_GT(fromLeft.speed, 0);
    // The sign of the speed shows it did not end up turned back, and the position shows it got
    // past the crate at x 0.
    EXPECT_GT(fromLeft.transform().position().x, 2.0f);
    EXPECT_LT(fromRight.speed, 0);
    EXPECT_LT(fromRight.transform().position().x, -2.0f);
}

TEST_F(LevelEnemies, AFallingCrateTurnsNoChickenItPasses) {
    Load();
    Enemy& walker = Walker({0, -2.5f, 0}, 0.5f);
    // Starts above the walker and slightly ahead of it, so it comes down close to its path.
    Crate({0.2f, 3.0f, 0}, /*resting=*/false);
    h.RunFor(2.0f);
    EXPECT_GT(walker.speed, 0);
    EXPECT_TRUE(walker.facingRight());
}

TEST_F(LevelEnemies, TheLevelsEdgesStillTurnAChicken) {
    Load();
    const float edge = h.Require("WallRight").transform().position().x;
    Enemy& walker = Walker({edge - 2.0f, -2.5f, 0}, 3.0f);
    h.RunFor(2.0f);
    EXPECT_LT(walker.speed, 0);
    EXPECT_LT(walker.transform().position().x, edge);
}

// Shots are aimed here because the object's own position need not lie inside its collider.
engine::Vector3 CentreOf(const Enemy& e) {
    return e.gameObject().GetComponent<engine::BoxCollider2D>()->bounds().center;
}

// Higher sorting orders are drawn in front, so overlapping chickens need distinct ones for the hit
// to be predictable.
void DrawAt(Enemy& e, int order) { e.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder = order; }

TEST_F(LevelEnemies, ABasicChickenFallsToFourPistolShotsAtMostAndEveryOtherKindTakesMore) {
    Load();
    BeginAndPlay({0, 1, 2});
    ASSERT_EQ(Current().index, 0);  // the pistol
    Enemy& e = PlaceEnemy({2, -1, 0});
    h.Frames(1);
    int shots = 0;
    // The limit of 20 ends the loop if the chicken does not die.
    while (!e.dead && shots < 20) {
        // The centre is read afresh for each shot, because the chicken may have moved.
        ClickWorld(CentreOf(e));
        ++shots;
    }
    EXPECT_TRUE(e.dead);
    EXPECT_LE(shots, 4);
    // These kinds are compared by the health on their templates rather than by shooting them.
    for (engine::GameObject* kind :
         {lm->enemies[EnemyKind::Police], lm->enemies[EnemyKind::Riot], lm->enemies[EnemyKind::Robot],
          lm->enemies[EnemyKind::Ninja], lm->enemies[EnemyKind::Helicopter], lm->enemies[EnemyKind::Rocket],
          lm->enemies[EnemyKind::Tank], lm->enemies[EnemyKind::Bunker]})
        EXPECT_GT(kind->GetComponent<Enemy>()->maxDamage,
                  lm->enemies[EnemyKind::Basic]->GetComponent<Enemy>()->maxDamage)
            << kind->name;
}

TEST_F(LevelEnemies, AShotPassesThroughADeadChickenToTheLiveOneBehindIt) {
    Load();
    BeginAndPlay({0, 1, 2});
    Enemy& behind = PlaceEnemy({2, -1, 0});
    Enemy& corpse = PlaceEnemy({2, -1, 0});
    DrawAt(behind, 60);
    // The corpse lies in front at the same spot, so a shot that it stopped would leave the live
    // one unharmed.
    DrawAt(corpse, 100);
    behind.maxDamage = corpse.maxDamage = 100000;
    h.Frames(1);
    corpse.ApplyDamage(100000);
    h.Frames(1);
    ASSERT_TRUE(corpse.dead);
    ClickWorld(CentreOf(behind));
    EXPECT_GT(behind.damageFraction(), 0.0f);
    EXPECT_EQ(lm->score.shots, std::vector<float>{1.0f});
    EXPECT_GT(lm->score.points, 0);
}

TEST_F(LevelEnemies, OfTwoLiveChickensTheShotHitsTheOneDrawnInFront) {
    Load();
    BeginAndPlay({0, 1, 2});
    Enemy& back = PlaceEnemy({2, -1, 0});
    Enemy& front = PlaceEnemy({2, -1, 0});
    DrawAt(back, 70);
    DrawAt(front, 90);
    back.maxDamage = front.maxDamage = 100000;
    h.Frames(1);
    ClickWorld(CentreOf(front));
    EXPECT_GT(front.damageFraction(), 0.0f);
    // Exactly zero: the shot is spent on the front chicken and does not carry on to the next.
    EXPECT_EQ(back.damageFraction(), 0.0f);
}

TEST_F(LevelEnemies, AShotDownFlierStaysInViewUntilItHasFaded) {
    Load();
    BeginAndPlay({0, 1, 2});
    const Level& level = *gm->currentLevel();
    const engine::Camera& cam = *engine::Camera::main();
    // The lowest a flier flies on this level, in the middle of the view.
    const engine::Vector3 at =
        cam.ScreenToWorldPoint({static_cast<float>(cam.pixelWidth()) * 0.5f,
                                level.flyingEnemyMin * static_cast<float>(cam.pixelHeight()), 10});
    engine::GameObject& copy =
        engine::Object::Instantiate(*lm->enemies[EnemyKind::Helicopter], {at.x, at.y, 0}, {0, 0, 0});
    copy.SetActive(true);
    Enemy& flier = *copy.GetComponent<Enemy>();
    ASSERT_TRUE(flier.flies);
    // Without forward speed it stays in the middle of the view, so the fall is what could take it
    // out of sight.
    flier.speed = 0;
    h.Frames(1);
    flier.ApplyDamage(flier.maxDamage);
    // orthographicSize is half the view's height: a camera at y 1 with size 5 has its lower edge
    // at -4.
    const float viewBottom = cam.transform().position().y - cam.orthographicSize;
    auto* sprite = copy.GetComponent<engine::SpriteRenderer>();
    // Ends at full transparency or after 600 frames; a sprite that had not faded by then fails the
    // alpha check after the loop.
    for (int f = 0; f < 600 && sprite->color.a > 0; ++f) {
        h.Frames(1);
        ASSERT_GT(sprite->bounds().center.y, viewBottom) << "frame " << f << ", alpha " << sprite->color.a;
    }
    EXPECT_EQ(sprite->color.a, 0.0f);
}

TEST_F(LevelEnemies, MutedEffectsSilenceTheChickensFromTheFirstShotAfterARestart) {
    // Effects were muted in an earlier run of the game.
    engine::PlayerPrefs::SetFloat("SoundFXVol", 0.0f);
    engine::PlayerPrefs::Save();
    // Reopening after the save makes the mute come from stored preferences, as it would after a
    // restart.
    h.ReopenPreferences();
    Load();
    BeginAndPlay({0, 1, 2});
    Enemy& e = PlaceEnemy({2, -1, 0});
    h.Frames(1);
    // Drops the sounds of loading and the countdown, leaving those of the shot and the death.
    h.audio().ClearEvents();
    ClickWorld(CentreOf(e));  // a hit: the gun and a cluck
    e.ApplyDamage(e.maxDamage);
    h.Frames(2);  // the death squawk
    int sounds = 0;
    for (const auto& ev : h.audio().events()) {
        if (ev.kind != engine::AudioEvent::Kind::PlayOneShot && ev.kind != engine::AudioEvent::Kind::Play) continue;
        ++sounds;
        EXPECT_EQ(ev.volume, 0.0f) << ev.clip;
    }
    // Gun, cluck and squawk; without this check, a level that played nothing would pass.
    EXPECT_GE(sounds, 3);
}

}  // namespace
}  // namespace game::testing
