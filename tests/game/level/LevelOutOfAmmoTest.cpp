// The end of a level for lack of ammunition, reached by firing the weapons dry as a player
// does: the level ends only when every weapon, the screen wipe too, has no shot left.
#include <string>

#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;

struct DryCase {
    const char* name;
    int chosenFiredDry;  // of the three chosen weapons, in cycle order
    int wipesFired;      // of the wipe's three shots
    bool ends;
};

void PrintTo(const DryCase& c, std::ostream* os) {
    *os << c.chosenFiredDry << " weapon(s) dry, " << c.wipesFired << " wipe(s) fired";
}

class OutOfAmmo : public LevelTest {
protected:
    void Fire() { h.Tap(static_cast<int>(KeyCode::Space)); }
    void NextWeapon() { h.Tap(static_cast<int>(KeyCode::Tab)); }
    /// Fires the current weapon until it clicks empty.
    void FireDry() {
        for (int shots = 0; Current().ammo > 0 && shots < 200; ++shots) Fire();
        ASSERT_EQ(Current().ammo, 0);
    }
    /// Round the cycle to the wipe and fire it once; the wipe then hands back the first weapon.
    void FireTheWipe() {
        while (!Current().isScreenWipe) NextWeapon();
        const int before = Current().ammo;
        Fire();
        ASSERT_EQ(lm->selectedWeapons.back()->ammo, before - 1);
        h.RunFor(0.6f);  // buttons are held off for half a second after a wipe
    }
};

class DryWeapons : public OutOfAmmo, public ::testing::WithParamInterface<DryCase> {};

TEST_P(DryWeapons, TheLevelEndsAtACheckOnlyOnceEveryWeaponAndTheWipeAreDry) {
    const DryCase& c = GetParam();
    Load();
    BeginAndPlay({1, 5, 3});  // the shotgun, the crossbow and the rifle: 40, 35 and 45 shots
    ASSERT_EQ(lm->selectedWeapons.size(), 4u);
    ASSERT_TRUE(lm->selectedWeapons.back()->isScreenWipe);
    for (int i = 0; i < c.chosenFiredDry; ++i) {
        ASSERT_EQ(Current().index, lm->selectedWeapons[static_cast<std::size_t>(i)]->index);
        FireDry();
        NextWeapon();
    }
    for (int i = 0; i < c.wipesFired; ++i) FireTheWipe();
    ASSERT_FALSE(lm->gameOver);
    h.RunUntil(beginTime + 29.5f);
    EXPECT_FALSE(lm->gameOver) << "no check comes before thirty seconds";
    h.RunUntil(beginTime + 41.0f);  // the checks at 30, 35 and 40 seconds
    EXPECT_EQ(lm->gameOver, c.ends);
    if (c.ends) {
        EXPECT_EQ(lm->levelEnd, LevelManager::LevelEnd::OutOfAmmo);
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, DryWeapons,
                         ::testing::Values(DryCase{"OneWeaponDry", 1, 0, false},
                                           DryCase{"TwoWeaponsDryAndTheWipeUsed", 2, 3, false},
                                           DryCase{"ChosenWeaponsDryWipeLeft", 3, 2, false},
                                           DryCase{"EverythingDry", 3, 3, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(OutOfAmmo, TheLastShotOfTheWipeEndsTheLevelAtTheNextCheck) {
    Load();
    BeginAndPlay({1, 5, 3});
    for (int i = 0; i < 3; ++i) {
        FireDry();
        NextWeapon();
    }
    FireTheWipe();
    FireTheWipe();
    h.RunUntil(beginTime + 36.0f);
    ASSERT_FALSE(lm->gameOver) << "the wipe still holds a shot";
    FireTheWipe();
    h.RunUntil(beginTime + 39.9f);
    EXPECT_FALSE(lm->gameOver) << "the level waits for its next check";
    h.RunUntil(beginTime + 40.1f);
    EXPECT_TRUE(lm->gameOver);
    EXPECT_EQ(lm->levelEnd, LevelManager::LevelEnd::OutOfAmmo);
}

}  // namespace
}  // namespace game::testing
