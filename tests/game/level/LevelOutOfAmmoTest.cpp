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
    int wipeShotsLeft;   // after firing the wipe; -1: never fired
    bool ends;
};

void PrintTo(const DryCase& c, std::ostream* os) {
    *os << c.chosenFiredDry << " weapon(s) dry, wipe " << (c.wipeShotsLeft < 0 ? "untouched" : "fired down to ")
        << (c.wipeShotsLeft < 0 ? "" : std::to_string(c.wipeShotsLeft));
}

class OutOfAmmo : public LevelTest {
protected:
    void Fire() { h.Tap(static_cast<int>(KeyCode::Space)); }
    void NextWeapon() { h.Tap(static_cast<int>(KeyCode::Tab)); }
    /// Turns the cycle to the chosen weapon in `slot` and fires it until it is empty (the level
    /// then hands over to a weapon still loaded by itself).
    void FireDry(int slot) {
        Weapon& w = *lm->hand.weapons[static_cast<std::size_t>(slot)];
        for (int turns = 0; &Current() != &w && turns < 8; ++turns) NextWeapon();
        ASSERT_EQ(&Current(), &w);
        for (int shots = 0; w.ammo > 0 && &Current() == &w && shots < 200; ++shots) Fire();
        ASSERT_EQ(w.ammo, 0);
    }
    /// Round the cycle to the wipe and fire it once; the wipe then hands back a weapon.
    void FireTheWipe() {
        while (!Current().isScreenWipe) NextWeapon();
        const int before = Current().ammo;
        Fire();
        ASSERT_EQ(lm->hand.weapons.back()->ammo, before - 1);
        h.RunFor(0.6f);  // buttons are held off for half a second after a wipe
    }
};

class DryWeapons : public OutOfAmmo, public ::testing::WithParamInterface<DryCase> {};

TEST_P(DryWeapons, TheLevelEndsAtACheckOnlyOnceEveryWeaponAndTheWipeAreDry) {
    const DryCase& c = GetParam();
    Load();
    BeginAndPlay({1, 5, 3});  // the shotgun, the crossbow and the rifle
    ASSERT_EQ(lm->hand.weapons.size(), 4u);
    ASSERT_TRUE(lm->hand.weapons.back()->isScreenWipe);
    for (int i = 0; i < c.chosenFiredDry; ++i) FireDry(i);
    if (c.wipeShotsLeft >= 0) {
        const Weapon& wipe = *lm->hand.weapons.back();
        ASSERT_GT(wipe.ammo, c.wipeShotsLeft);
        while (wipe.ammo > c.wipeShotsLeft && !HasFatalFailure()) FireTheWipe();
    }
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
                         ::testing::Values(DryCase{"OneWeaponDry", 1, -1, false},
                                           DryCase{"TwoWeaponsDryAndTheWipeUsed", 2, 0, false},
                                           DryCase{"ChosenWeaponsDryWipeLeft", 3, 1, false},
                                           DryCase{"EverythingDry", 3, 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(OutOfAmmo, TheLastShotOfTheWipeEndsTheLevelAtTheNextCheck) {
    Load();
    BeginAndPlay({1, 5, 3});
    for (int i = 0; i < 3; ++i) FireDry(i);
    const Weapon& wipe = *lm->hand.weapons.back();
    while (wipe.ammo > 1 && !HasFatalFailure()) FireTheWipe();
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
