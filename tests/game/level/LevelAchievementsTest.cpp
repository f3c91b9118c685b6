// Achievements earned in level play: a kill counts for its own kind of chicken, and the flame
// thrower and the ray gun count once in a level however often they hit.
#include <array>
#include <stdexcept>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "game/actors/EnemyKind.h"
#include "game/core/Achievement.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

constexpr std::array<const char*, 9> kKillTitles = {"enemy_basic",  "enemy_police", "enemy_riot",
                                                    "enemy_robot",  "enemy_ninja",  "enemy_helicopter",
                                                    "enemy_rocket", "enemy_tank",   "enemy_bunker"};

int Progress(const std::string& title) {
    for (Achievement* a : AchievementsOf(*GameManager::instance)->achievements)
        if (a->title == title) return a->progress;
    ADD_FAILURE() << "no achievement called " << title;
    return -1;
}

engine::Vector3 CentreOf(const Enemy& e) {
    return e.gameObject().GetComponent<engine::BoxCollider2D>()->bounds().center;
}

class LevelAchievements : public LevelTest {
protected:
    /// The level's own template of a kind: the inactive chicken the scene keeps to copy from.
    engine::GameObject& TemplateOf(EnemyKind kind) {
        for (Enemy* e : engine::FindObjectsOfType<Enemy>(true))
            if (e->kind == kind && !e->gameObject().activeSelf()) return e->gameObject();
        throw std::runtime_error("the level has no template of " + std::string(EnemyKindName(kind)));
    }
    /// A standing copy of `tmpl` at a world point, as the spawner would put one in play.
    Enemy& Place(engine::GameObject& tmpl, engine::Vector3 at) {
        engine::GameObject& copy = engine::Object::Instantiate(tmpl, at, {0, 0, 0});
        copy.SetActive(true);
        Enemy& e = *copy.GetComponent<Enemy>();
        e.speed = 0;
        e.gravity = 0;
        h.Frames(1);
        return e;
    }
    /// Clicks on the chicken until it falls (at most `shots` clicks); returns the clicks used.
    int ShootDown(Enemy& e, int shots) {
        int n = 0;
        while (!e.dead && n < shots) {
            ClickWorld(CentreOf(e));
            ++n;
        }
        return n;
    }
};

// ---- Each kind's kill counts towards that kind's achievement, and only that one ----

struct KillCase {
    EnemyKind kind;
    const char* title;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << EnemyKindName(c.kind) << " -> " << c.title; }

class KindKills : public LevelAchievements, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KindKills, AKillShotInPlayCountsForItsOwnKindAlone) {
    const KillCase c = GetParam();
    Load();
    engine::GameObject& tmpl = TemplateOf(c.kind);
    BeginAndPlay({5, 0, 1});  // the crossbow: 500 a shot, three shots fell even a bunker
    ASSERT_EQ(Current().index, 5);
    std::array<int, 9> before{};
    for (std::size_t i = 0; i < kKillTitles.size(); ++i) before[i] = Progress(kKillTitles[i]);
    Enemy& e = Place(tmpl, {2, -1, 0});
    ShootDown(e, 10);
    ASSERT_TRUE(e.dead);
    h.Frames(2);
    for (std::size_t i = 0; i < kKillTitles.size(); ++i)
        EXPECT_EQ(Progress(kKillTitles[i]) - before[i], std::string(kKillTitles[i]) == c.title ? 1 : 0)
            << kKillTitles[i];
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, KindKills,
    ::testing::Values(KillCase{EnemyKind::Basic, "enemy_basic"}, KillCase{EnemyKind::Police, "enemy_police"},
                      KillCase{EnemyKind::Riot, "enemy_riot"}, KillCase{EnemyKind::Robot, "enemy_robot"},
                      KillCase{EnemyKind::Ninja, "enemy_ninja"}, KillCase{EnemyKind::Helicopter, "enemy_helicopter"},
                      KillCase{EnemyKind::Rocket, "enemy_rocket"}, KillCase{EnemyKind::Tank, "enemy_tank"},
                      KillCase{EnemyKind::Bunker, "enemy_bunker"}),
    [](const auto& test) { return std::string(EnemyKindName(test.param.kind)); });

// ---- The flame thrower and the ray gun ----

struct WeaponCase {
    const char* name;
    int weapon;
    int flame, alien;  // what hits with it add to each in one level
};

void PrintTo(const WeaponCase& c, std::ostream* os) { *os << c.name << " (weapon " << c.weapon << ")"; }

class WeaponAchievements : public LevelAchievements, public ::testing::WithParamInterface<WeaponCase> {
protected:
    /// Plays a level with the case's weapon first and hits one tough chicken `hits` times.
    void HitInALevel(int hits) {
        std::vector<int> weapons{GetParam().weapon};
        for (int other : {1, 2, 3})
            if (other != GetParam().weapon && weapons.size() < 3) weapons.push_back(other);
        Load();
        BeginAndPlay(weapons);
        ASSERT_EQ(Current().index, GetParam().weapon);
        Enemy& e = Place(TemplateOf(EnemyKind::Basic), {2, -1, 0});
        e.maxDamage = 1000000;
        for (int i = 0; i < hits; ++i) ClickWorld(CentreOf(e));
        ASSERT_EQ(lm->score.shots, std::vector<float>(static_cast<std::size_t>(hits), 1.0f)) << "every shot a hit";
    }
};

TEST_P(WeaponAchievements, CountOnceInALevelHoweverManyHitsAndAgainInTheNext) {
    const WeaponCase& c = GetParam();
    HitInALevel(5);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Progress("flame"), c.flame);
    EXPECT_EQ(Progress("alien"), c.alien);
    HitInALevel(3);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Progress("flame"), 2 * c.flame) << "a new level counts once more";
    EXPECT_EQ(Progress("alien"), 2 * c.alien);
}

INSTANTIATE_TEST_SUITE_P(Weapons, WeaponAchievements,
                         ::testing::Values(WeaponCase{"FlameThrower", 7, 1, 0}, WeaponCase{"RayGun", 6, 0, 1},
                                           WeaponCase{"Pistol", 0, 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
