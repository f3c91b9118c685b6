// Firing: presses, holds and automatic fire, what a shot scores, the weapon cycle and the crate.
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/Player.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Splats.h"
#include "game/play/AmmoCrate.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;
using engine::Time;

// Fires weapons through keys, mouse, gamepad and HUD presses, then compares the ammo spent, the
// shots scored and the sounds played. A test loads the level and begins play with a list of weapon
// indices, whose order fills slots 0 to 2; the screen wipe takes slot 3. The level's hand holds
// the slots and the current one, while the session looks up the weapon by player number, and the
// two must agree. A hit records 1 and a miss 0, while wipes and crate shots record nothing.
// Variants of the fixture change the frame length or the window size.
class Firing : public LevelTest {};

// Weapon indices in resources/weapons.json: 0 pistol (single shot), 2 submachine gun (600 rpm).
TEST_F(Firing, ASingleShotWeaponFiresOnEveryPressAndOnceWhenHeld) {
    Load();
    BeginAndPlay({0, 1, 2});
    ASSERT_FALSE(Current().automatic);
    const int start = Current().ammo;
    for (int i = 0; i < 5; ++i) h.Tap(static_cast<int>(KeyCode::Space));  // presses on consecutive frames
    EXPECT_EQ(Current().ammo, start - 5);

    h.input().KeyDown(KeyCode::Space);
    // Forty frames is about two thirds of a second at 60 frames a second, ample for an unwanted
    // repeat to show.
    h.Frames(40);
    h.input().KeyUp(KeyCode::Space);
    h.Frames(2);
    // Five taps and one hold make six rounds.
    EXPECT_EQ(Current().ammo, start - 6);
}

TEST_F(Firing, AutomaticFireAt600RpmGivesAtMostOneShotPerFrameAndNoneCloserThanATenth) {
    Load();
    BeginAndPlay({2, 0, 1});
    ASSERT_TRUE(Current().automatic);
    ASSERT_EQ(Current().rpm, 600);
    h.input().KeyDown(KeyCode::Space);
    std::vector<float> shotTimes;
    int last = Current().ammo;
    for (int f = 0; f < 120; ++f) {
        h.Frames(1);
        const int now = Current().ammo;
        EXPECT_LE(last - now, 1) << "frame " << f;
        // A drop in ammo marks the frame in which a round went off; its level time is kept for the
        // spacing check.
        if (now < last) shotTimes.push_back(Time::timeSinceLevelLoad());
        last = now;
    }
    h.input().KeyUp(KeyCode::Space);
    // Ten rounds a second over two seconds allow about 20. Asking for 15 leaves room for frame
    // timing and keeps the spacing loop from passing on too few shots.
    ASSERT_GE(shotTimes.size(), 15u);
    for (std::size_t i = 1; i < shotTimes.size(); ++i) EXPECT_GE(shotTimes[i] - shotTimes[i - 1], 0.1f - 1e-4f);
}

struct MouseHoldCase {
    const char* name;
    // The first entry is the weapon in hand and so the one under test.
    std::vector<int> weapons;
    int minShots, maxShots;  // while the left button is held for a second
};

void PrintTo(const MouseHoldCase& c, std::ostream* os) { *os << c.name; }

class MouseHold : public LevelTest, public ::testing::WithParamInterface<MouseHoldCase> {};

TEST_P(MouseHold, HoldingTheLeftButtonFiresLikeAHeldTouch) {
    Load();
    BeginAndPlay(GetParam().weapons);
    // A point in the open sky, turned into screen pixels because the mouse works in those.
    const engine::Vector2 sky = engine::Camera::main()->WorldToScreenPoint({-3, 4.2f, 0}).xy();
    h.input().MouseMove(sky);
    h.input().MouseDown(0);
    // Read before a frame has run, so the round fired by the press itself is counted.
    const int start = Current().ammo;
    h.RunFor(1.0f);
    const int shots = start - Current().ammo;
    // For the submachine gun this is one round at the press, then about ten a second over the
    // remaining 0.85 seconds, which gives 8 to 10.
    EXPECT_GE(shots, GetParam().minShots);
    EXPECT_LE(shots, GetParam().maxShots);
    h.input().MouseUp(0);
    h.Frames(2);
    const int released = Current().ammo;
    h.RunFor(0.5f);
    EXPECT_EQ(Current().ammo, released) << "nothing fires once the button is up";
}

// The submachine gun fires 600 a minute: the press, then one every tenth of a second once the
// hold passes 0.15 s. The pistol fires once however long it is held.
INSTANTIATE_TEST_SUITE_P(Weapons, MouseHold,
                         ::testing::Values(MouseHoldCase{"AutomaticRepeats", {2, 0, 1}, 8, 10},
                                           MouseHoldCase{"SingleShotFiresOnce", {0, 1, 2}, 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

class SlowFrames : public LevelTest {
protected:
    // A quarter of a second per frame is two and a half intervals of a 600 rpm weapon.
    SlowFrames() : LevelTest(engine::testing::HarnessOptions{.frameStep = 0.25}) {}
};

TEST_F(SlowFrames, AFrameLongerThanTheIntervalStillFiresOnlyOnce) {
    Load();
    BeginAndPlay({2, 0, 1});
    h.input().KeyDown(KeyCode::Space);
    h.Frames(1);
    // Taken after the first frame, whose shot is left out. The next eight frames span 2 seconds,
    // time for 20 rounds at 600 rpm, yet they must spend 8.
    const int start = Current().ammo;
    h.Frames(8);
    EXPECT_EQ(start - Current().ammo, 8);
    h.input().KeyUp(KeyCode::Space);
}

struct DamageCase {
    int damage;
    // Points expected: the damage, held to 200.
    int scored;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << "damage " << c.damage << " scores " << c.scored; }

// Builds names such as Damage250Scores200, without the spaces that PrintTo uses and GoogleTest
// would refuse in a name.
std::string DamageName(const ::testing::TestParamInfo<DamageCase>& info) {
    return "Damage" + std::to_string(info.param.damage) + "Scores" + std::to_string(info.param.scored);
}

class HitScore : public LevelTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(HitScore, AHitScoresTheDamageButNeverMoreThan200) {
    Load();
    BeginAndPlay({0, 1, 2});
    // Overrides the weapon in hand, so the case does not depend on the pistol's configured damage.
    Current().damage = GetParam().damage;
    Enemy& e = PlaceEnemy({2, -1, 0});
    e.maxDamage = 100000;
    h.Frames(1);
    const int before = lm->score.points;
    ClickWorld(e.gameObject().GetComponent<engine::BoxCollider2D>()->bounds().center);
    EXPECT_EQ(lm->score.points - before, GetParam().scored);
    ASSERT_EQ(lm->score.shots.size(), 1u);
    EXPECT_EQ(lm->score.shots[0], 1.0f);
    // The cap applies to points, not to harm: damage 250 scores 200 but still takes 250 of 100000,
    // a fraction of 0.0025.
    EXPECT_NEAR(e.damageFraction(), static_cast<float>(GetParam().damage) / 100000.0f, 1e-6f);
}

// Above, at and below the cap.
INSTANTIATE_TEST_SUITE_P(Damage, HitScore,
                         ::testing::Values(DamageCase{250, 200}, DamageCase{200, 200}, DamageCase{150, 150}),
                         DamageName);

TEST_F(Firing, ADeadEnemyAndEmptySkyCountAsMisses) {
    Load();
    BeginAndPlay({0, 1, 2});
    Enemy& e = PlaceEnemy({2, -1, 0});
    h.Frames(1);
    // The flag is set directly, with no damage dealt, so the score can be expected to stay at
    // zero.
    e.dead = true;
    ClickWorld(e.gameObject().GetComponent<engine::BoxCollider2D>()->bounds().center);
    ClickWorld({-3, 4.2f, 0});
    EXPECT_EQ(lm->score.points, 0);
    EXPECT_EQ(lm->score.shots, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(Firing, AnEmptyWeaponOnlyClicksAtMostEveryHalfSecond) {
    Load();
    BeginAndPlay({0, 1, 2});
    // Nothing else loaded to switch to.
    for (std::size_t k = 0; k < 3; ++k) lm->hand.weapons[k]->ammo = 0;
    // One round is left for the first press; the taps after it find the weapon empty.
    Current().ammo = 1;
    // Ammo was written by hand, past the firing code, so the level is told to refresh before the
    // next shot.
    lm->RefreshAmmo();
    h.Tap(static_cast<int>(KeyCode::Space));
    EXPECT_EQ(Current().ammo, 0);
    EXPECT_FALSE(gm->session.WeaponHasAmmo(1));
    EXPECT_EQ(h.TextOf("AmmoCount"), "0");
    // Four presses inside the same half second must share a single click.
    for (int i = 0; i < 4; ++i) h.Tap(static_cast<int>(KeyCode::Space));  // within about 0.13 s
    EXPECT_EQ(CountPlayed("empty_click"), 1);
    // Dry presses are not recorded as misses; at most the one real shot is.
    EXPECT_TRUE(lm->score.shots.size() <= 1u);
}

TEST_F(Firing, ChosenWeapons502CycleInThatOrderThenTheWipe) {
    Load();
    BeginAndPlay({5, 0, 2});
    std::vector<int> seen;
    std::vector<bool> wipe;
    for (int i = 0; i < 5; ++i) {
        // Noted before Tab is pressed, so the first entry is the weapon play begins with.
        seen.push_back(gm->session.CurrentWeapon(1)->index);
        wipe.push_back(gm->session.CurrentWeapon(1)->isScreenWipe);
        h.Tap(static_cast<int>(KeyCode::Tab));
    }
    EXPECT_EQ(seen[0], 5);
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(seen[2], 2);
    // The fourth stop is recognised by its wipe flag rather than by an index, and the fifth is
    // back at the first weapon.
    EXPECT_EQ(wipe, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(seen[4], 5);
}

TEST_F(Firing, TheWipeStartsFullAndEachWipeClearsSplatsAndHandsBackTheWeaponHeldBeforeIt) {
    Load();
    BeginAndPlay({5, 0, 2});
    Weapon& wipe = *lm->hand.weapons[3];
    ASSERT_TRUE(wipe.isScreenWipe);
    EXPECT_GT(wipe.maxAmmo, 0);
    EXPECT_EQ(wipe.ammo, wipe.maxAmmo);
    EXPECT_EQ(h.Require("WeaponSlot3").GetComponent<engine::Image>()->color, engine::Color::white());
    // Round the cycle to the wipe, as a player does, and fire it at a splatted screen.
    for (int i = 0; i < 3; ++i) h.Tap(static_cast<int>(KeyCode::Tab));
    ASSERT_TRUE(Current().isScreenWipe);
    EXPECT_EQ(h.TextOf("AmmoCount"), std::to_string(wipe.maxAmmo));
    // An egg has landed on one place.
    engine::GameObject& splat = h.Require("EggR2C4");
    auto& splats = *engine::Camera::main()->gameObject().GetComponent<Splats>();
    // Taking the place off the free list and making it opaque imitates a landed egg; both are done
    // by hand because no egg is thrown here.
    std::erase(splats.availableSplatPositions, &splat);
    splat.GetComponent<engine::SpriteRenderer>()->color.a = 1.0f;
    ClickWorld({0, 0, 0});
    EXPECT_EQ(wipe.ammo, wipe.maxAmmo - 1);
    // Long enough for the splat to have faded out completely.
    h.RunFor(1.1f);
    EXPECT_EQ(splat.GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(lm->hand.current, 2) << "the third weapon was in hand when the cycle reached the wipe";
    // A wipe is neither a hit nor a miss, so accuracy is untouched.
    EXPECT_TRUE(lm->score.shots.empty());
    h.RunFor(0.7f);
    // The third weapon sits at half a turn on the spinner; the extra 0.7 seconds let it finish
    // turning.
    EXPECT_NEAR(lm->hud.weaponSpinner->transform().localEulerAngles().z, 180.0f, 1e-3f);
}

// ---- Weapons at hand ----

struct PickCase {
    KeyCode key;
    // Counts from zero, so key 1 means slot 0.
    int slot;
};

class PickByNumber : public LevelTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickByNumber, ANumberKeyTakesItsWeaponInHandAndTheNextShotIsItsOwn) {
    Load();
    BeginAndPlay({5, 0, 2});
    const PickCase c = GetParam();
    // Tab leaves slot 1 in hand. Keys 1 and 3 then have to change the weapon, while key 2 has to
    // keep it.
    h.Tap(static_cast<int>(KeyCode::Tab));  // start from somewhere else than the first
    h.Tap(static_cast<int>(c.key));
    h.Frames(2);
    ASSERT_EQ(lm->hand.current, c.slot);
    // Compares pointers: the session and the level's hand must mean the same weapon object, not
    // two with equal contents.
    EXPECT_EQ(gm->session.CurrentWeapon(1), lm->hand.weapons[static_cast<std::size_t>(c.slot)]);
    const int before = Current().ammo;
    ClickWorld({-3, 4.2f, 0});
    EXPECT_EQ(Current().ammo, before - 1);
    EXPECT_EQ(h.TextOf("AmmoCount"), std::to_string(before - 1));
}

// The slot plus one gives Key1, Key2 and Key3, matching the keys pressed.
INSTANTIATE_TEST_SUITE_P(Keys, PickByNumber,
                         ::testing::Values(PickCase{KeyCode::Alpha1, 0}, PickCase{KeyCode::Alpha2, 1},
                                           PickCase{KeyCode::Alpha3, 2}),
                         [](const auto& param) { return "Key" + std::to_string(param.param.slot + 1); });

TEST_F(Firing, TheWipeKeyWipesAtOnceAndTheWeaponInHandComesBack) {
    Load();
    BeginAndPlay({5, 0, 2});
    // Slot 1 rather than the first, so coming back to it cannot be confused with a reset to slot
    // 0.
    h.Tap(static_cast<int>(KeyCode::Alpha2));
    h.Frames(1);
    ASSERT_EQ(lm->hand.current, 1);
    Weapon& wipe = *lm->hand.weapons[3];
    engine::GameObject& splat = h.Require("EggR1C2");
    auto& splats = *engine::Camera::main()->gameObject().GetComponent<Splats>();
    std::erase(splats.availableSplatPositions, &splat);
    splat.GetComponent<engine::SpriteRenderer>()->color.a = 1.0f;
    // This one key selects the wipe and fires it, with no click to follow.
    h.Tap(static_cast<int>(KeyCode::E));
    h.Frames(1);
    EXPECT_EQ(wipe.ammo, wipe.maxAmmo - 1);
    EXPECT_EQ(lm->score.wipes, 1);
    EXPECT_EQ(lm->hand.current, 1) << "the second weapon is back in hand";
    EXPECT_EQ(lm->hand.weapons[1]->ammo, lm->hand.weapons[1]->maxAmmo) << "the wipe fired no shot of it";
    h.RunFor(1.1f);
    EXPECT_EQ(splat.GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(CountPlayed("screen_wipe"), 1);
    // With no wipe left, the key only clicks.
    wipe.ammo = 0;
    // A refused wipe must leave the count and the hand alone rather than switch to an empty wipe.
    h.Tap(static_cast<int>(KeyCode::E));
    h.Frames(1);
    EXPECT_EQ(lm->score.wipes, 1);
    EXPECT_EQ(lm->hand.current, 1);
    EXPECT_EQ(CountPlayed("empty_click"), 1);
}

TEST_F(Firing, ThePadsLeftTriggerFiresTheWipe) {
    Load();
    BeginAndPlay({5, 0, 2});
    engine::Joystick& pad = h.input().ConnectGamepad();
    engine::Player* p = engine::InputMapper::Instance().GetPlayer(0);
    ASSERT_NE(p, nullptr);
    p->AddController(pad);
    // One frame at full pull and then a release, so the analogue trigger acts as a single button
    // press.
    pad.SetAxis(engine::GamepadAxis::LeftTrigger, 1);
    h.Frames(1);
    pad.SetAxis(engine::GamepadAxis::LeftTrigger, 0);
    h.Frames(1);
    EXPECT_EQ(lm->score.wipes, 1);
    EXPECT_EQ(lm->hand.weapons[3]->ammo, lm->hand.weapons[3]->maxAmmo - 1);
    // The weapon play began with is in hand again.
    EXPECT_EQ(lm->hand.current, 0);
}

TEST_F(Firing, AWeaponThatRunsDrySwitchesToTheNextLoadedOneWithAClickAndAFlashOfItsSlot) {
    Load();
    BeginAndPlay({5, 0, 2});
    // The second is empty already: the first hands over to the third.
    lm->hand.weapons[1]->ammo = 0;
    Current().ammo = 1;
    lm->RefreshAmmo();
    // Spends the last round on open sky, so the switch comes from running dry and not from a hit.
    ClickWorld({-3, 4.2f, 0});
    EXPECT_EQ(lm->hand.weapons[0]->ammo, 0);
    // Slot 1 is empty and is passed over.
    EXPECT_EQ(lm->hand.current, 2);
    EXPECT_TRUE(gm->session.WeaponHasAmmo(1));
    EXPECT_EQ(h.TextOf("AmmoCount"), std::to_string(lm->hand.weapons[2]->maxAmmo));
    EXPECT_EQ(CountPlayed("weapon_switch"), 1);
    const auto* slot = h.Require("WeaponSlot2").GetComponent<engine::Image>();
    bool flashed = false;
    // The colour is sampled on 30 successive frames, since a single reading could fall before or
    // after the flash.
    for (int i = 0; i < 30; ++i, h.Frames(1)) flashed = flashed || slot->color != engine::Color::white();
    EXPECT_TRUE(flashed);
    h.RunFor(1.0f);
    EXPECT_EQ(slot->color, engine::Color::white()) << "the flash is over";
    // The last loaded one running dry stays in hand: nothing left to switch to.
    Current().ammo = 1;
    lm->hand.weapons[0]->ammo = 0;
    ClickWorld({-3, 4.2f, 0});
    // The wipe in slot 3 still has its rounds, but it does not count as a weapon to fall back on.
    EXPECT_EQ(lm->hand.current, 2);
    EXPECT_EQ(CountPlayed("weapon_switch"), 1);
}

// ---- The crate ----

TEST_F(Firing, RunningLowOnShotsAsksForTheCrateAsAMessyScreenDoes) {
    Load();
    BeginAndPlay({0, 1, 2});
    auto& splats = *engine::Camera::main()->gameObject().GetComponent<Splats>();
    splats.splatsEnabled = false;  // a clean screen throughout
    // One second past the first check, so that check has been made with nothing calling for a
    // crate.
    h.RunUntil(beginTime + lm->tuning.crateFirstCheck + 1.0f);
    EXPECT_FALSE(lm->crateState.queueAmmoCrate) << "full loads and a clean screen: no crate";
    // With a threshold of zero, no amount of ammo could count as low and the rest of the test
    // would be pointless.
    ASSERT_GT(lm->tuning.crateWhenAmmoBelow, 0.0f);
    // Sets each weapon to 90% of the threshold. With a threshold of 0.5 and 100 rounds that is 45,
    // against a limit of 50; the cast drops any fraction, so the result stays below.
    for (std::size_t k = 0; k < 3; ++k)
        lm->hand.weapons[k]->ammo =
            static_cast<int>(0.9f * lm->tuning.crateWhenAmmoBelow * static_cast<float>(lm->hand.weapons[k]->maxAmmo));
    h.RunFor(1.5f);
    EXPECT_TRUE(lm->crateState.queueAmmoCrate);
    EXPECT_TRUE(lm->crateState.ammoCrateDeployed) << "announced";
    EXPECT_EQ(CountPlayed("crate_announce"), 1);
}

TEST_F(Firing, ACrateAskedForEarlyIsAnnouncedTenSecondsAfterBeginAndDroppedThreeLater) {
    Load();
    Begin();
    // Asked for at once, to show that the request waits for the ten second mark.
    lm->QueueAmmoCrate();
    // Readings just before and just after the mark pin down the time without relying on an exact
    // frame.
    h.RunUntil(beginTime + 9.9f);
    EXPECT_FALSE(lm->crateState.ammoCrateDeployed);
    h.RunUntil(beginTime + 10.05f);
    EXPECT_TRUE(lm->crateState.ammoCrateDeployed);
    EXPECT_EQ(CountPlayed("crate_announce"), 1);
    // The drop is bracketed in the same way, around 13 seconds.
    h.RunUntil(beginTime + 12.95f);
    EXPECT_FALSE(lm->crateState.spawnedAmmoCrate);
    h.RunUntil(beginTime + 13.05f);
    ASSERT_TRUE(lm->crateState.spawnedAmmoCrate);
    const float x = lm->crateState.spawnedAmmoCrate->transform().position().x;
    EXPECT_GE(x, -13.0f);
    EXPECT_LE(x, 12.99f);
    // It falls and comes to rest on the walking band's lower edge.
    ASSERT_TRUE(h.RunUntil(
        [&] { return lm->crateState.spawnedAmmoCrate->rb && lm->crateState.spawnedAmmoCrate->rb->gravityScale == 0; },
        10));
    // The crate falls in steps from frame to frame, so it may stop slightly below the baseline.
    EXPECT_LE(lm->crateState.spawnedAmmoCrate->transform().position().y, lm->crateState.ammoWorldBaseline);
    lm->QueueAmmoCrate();
    h.RunFor(5);
    EXPECT_EQ(CountPlayed("crate_announce"), 1);  // one crate per level
}

struct RefillCase {
    int maxAmmo;
    int ammo;
    // ammo plus half of maxAmmo, rounded down but at least 1, and not held to maxAmmo: a full load
    // of 25 adds 12, a load of 1 adds 1, and 90 of 100 becomes 140.
    int after;
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.ammo << " of " << c.maxAmmo << " becomes " << c.after; }

std::string RefillName(const ::testing::TestParamInfo<RefillCase>& info) {
    const RefillCase& c = info.param;
    return "Max" + std::to_string(c.maxAmmo) + "From" + std::to_string(c.ammo) + "To" + std::to_string(c.after);
}

class Refill : public LevelTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(Refill, ShootingTheCrateAddsHalfTheFullLoadToEveryWeapon) {
    const RefillCase c = GetParam();
    Load();
    BeginAndPlay();
    // The wipe is in this list too, so it gets the same numbers and must be refilled like the
    // rest.
    for (Weapon* w : lm->hand.weapons) {
        w->maxAmmo = c.maxAmmo;
        w->ammo = c.ammo;
    }
    lm->QueueAmmoCrate();
    // The drop is due about 13 seconds after begin, so a limit of 20 is ample.
    ASSERT_TRUE(h.RunUntil([&] { return static_cast<bool>(lm->crateState.spawnedAmmoCrate); }, 20));
    h.Frames(1);  // the crate starts
    ASSERT_NE(lm->crateState.spawnedAmmoCrate->rb, nullptr);
    // Held in the middle of the view, where the camera looks after begin.
    lm->crateState.spawnedAmmoCrate->rb->gravityScale = 0;
    // With gravity off and no speed, the crate stays put between the two clicks.
    lm->crateState.spawnedAmmoCrate->rb->SetVelocity({0, 0});
    lm->crateState.spawnedAmmoCrate->transform().SetPosition({0, 0, 0});
    Current().ammo = std::max(Current().ammo, 2);  // two shots to spend on the crate
    const int shooter = Current().ammo;
    ClickWorld({0, 0, 0});
    ClickWorld({0, 0, 0});
    // Starts at 1 because slot 0 paid for the shots and is checked on its own.
    for (std::size_t i = 1; i < lm->hand.weapons.size(); ++i) EXPECT_EQ(lm->hand.weapons[i]->ammo, c.after);
    // For 90 of 100 this is 90 - 2 + 50 = 138.
    EXPECT_EQ(lm->hand.weapons[0]->ammo, shooter - 2 + (c.after - c.ammo));  // the second shot refills nothing
    EXPECT_TRUE(lm->score.shots.empty());
}

INSTANTIATE_TEST_SUITE_P(Amounts, Refill,
                         ::testing::Values(RefillCase{1, 0, 1}, RefillCase{3, 0, 1}, RefillCase{25, 0, 12},
                                           RefillCase{100, 0, 50}, RefillCase{100, 90, 140}),
                         RefillName);

// ---- Presses made early, presses made together, presses on the HUD ----

struct EarlyHoldCase {
    const char* name;
    float pressAt;  // seconds after start was pressed; play begins at 6, firing at 6.5
};

class EarlyMouseHold : public LevelTest, public ::testing::WithParamInterface<EarlyHoldCase> {};

TEST_P(EarlyMouseHold, AnAutomaticWeaponFollowsTheHeldButtonOnceFiringIsAllowed) {
    Load();
    Begin({2, 0, 1});  // the submachine gun first
    h.input().MouseMove({960, 700});
    h.RunUntil(beginTime + GetParam().pressAt);
    // Read before the press, so a round fired too early would show.
    const int full = Current().ammo;
    h.input().MouseDown(0);
    // Just short of 6.5 seconds, when firing opens.
    h.RunUntil(beginTime + 6.45f);
    EXPECT_EQ(Current().ammo, full) << "nothing fires before play allows it";
    h.RunUntil(beginTime + 7.5f);
    // The second from 6.5 to 7.5 allows about ten rounds; asking for seven leaves room for a late
    // start.
    EXPECT_LE(Current().ammo, full - 7) << "the held button fires at the weapon's rate";
    h.input().MouseUp(0);
    h.Frames(2);
    const int after = Current().ammo;
    h.Frames(30);
    EXPECT_EQ(Current().ammo, after) << "and stops when let go";
}

// One press falls before play begins and the other after it but before firing opens, so the hold
// has to outlast either wait.
INSTANTIATE_TEST_SUITE_P(Times, EarlyMouseHold,
                         ::testing::Values(EarlyHoldCase{"InTheCountdown", 3.0f},
                                           EarlyHoldCase{"InTheFirstHalfSecond", 6.2f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Firing, SpaceAndReturnGoingDownInOneFrameFireOneShot) {
    Load();
    BeginAndPlay({0, 1, 2});
    const int start = Current().ammo;
    // Both keys go down before a frame runs, so the game sees them together; two shots would mean
    // each key was handled on its own.
    h.input().KeyDown(KeyCode::Space);
    h.input().KeyDown(KeyCode::Return);
    h.Frames(1);
    h.input().KeyUp(KeyCode::Space);
    h.input().KeyUp(KeyCode::Return);
    h.Frames(2);
    EXPECT_EQ(Current().ammo, start - 1);
    EXPECT_EQ(lm->score.shots.size(), 1u);
    h.Tap(static_cast<int>(KeyCode::Return));
    EXPECT_EQ(Current().ammo, start - 2) << "the next press fires again";
}

// The parameter is the name of the HUD object to press, and serves as the test's name too.
class HudPress : public LevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudPress, NeverFiresOrCountsAMiss) {
    Load();
    BeginAndPlay({0, 1, 2});
    // Copies the ammo of the whole hand, wipe included, so a round spent by a weapon the press
    // switched to is noticed as well.
    auto ammo = [&] {
        std::vector<int> left;
        for (const Weapon* w : lm->hand.weapons) left.push_back(w->ammo);
        return left;
    };
    const std::vector<int> start = ammo();
    h.Click(GetParam());
    h.Frames(2);
    EXPECT_EQ(ammo(), start) << "no weapon spent a shot";
    EXPECT_TRUE(lm->score.shots.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, HudPress,
                         ::testing::Values("WeaponSlot0", "WeaponSlot2", "WeaponSpinner", "SelectedWeapon1",
                                           "PauseButton"),
                         [](const auto& test) { return std::string(test.param); });

// ---- What automatic fire sounds like ----

struct BurstSoundCase {
    const char* name;
    int weapon;
};

class BurstSound : public LevelTest, public ::testing::WithParamInterface<BurstSoundCase> {
protected:
    /// The one-shots of `clip` since the events were cleared, with their device times.
    std::vector<double> Rounds(const std::string& clip) {
        // Counts from the last ClearEvents, so a caller clears the record just before the stretch
        // it wants to measure.
        std::vector<double> at;
        for (const auto& e : h.audio().events())
            if (e.kind == engine::AudioEvent::Kind::PlayOneShot && e.clip == clip) at.push_back(e.time);
        return at;
    }
};

TEST_P(BurstSound, EveryRoundFiredIsHeardOnceAtTheWeaponsRateAndTheLastEndsTheBurst) {
    Load();
    BeginAndPlay({GetParam().weapon, 0, 1});
    const Weapon& w = Current();
    ASSERT_TRUE(w.automatic);
    // The name comes from the weapon itself, so the test follows whatever sound is configured for
    // it.
    const std::string clip = w.sound->name;
    h.audio().ClearEvents();

    // One press: one round spent, one heard.
    int start = w.ammo;
    h.Tap(static_cast<int>(KeyCode::Space));
    // Half a second after the tap, a round or sound that repeated on its own would have shown.
    h.Frames(30);
    EXPECT_EQ(start - w.ammo, 1);
    EXPECT_EQ(Rounds(clip).size(), 1u);

    // A second's hold.
    h.audio().ClearEvents();
    // The ammo reading and the sound record restart together, because their counts are compared
    // below.
    start = w.ammo;
    h.input().KeyDown(KeyCode::Space);
    h.RunFor(1.0f);
    h.input().KeyUp(KeyCode::Space);
    h.Frames(1);
    const int spent = start - w.ammo;
    const std::vector<double> heard = Rounds(clip);
    // At 600 rpm this asks for 600 / 60 - 1 = 9 rounds; one is given up to frame timing.
    EXPECT_GE(spent, static_cast<int>(w.rpm / 60) - 1);
    EXPECT_EQ(static_cast<int>(heard.size()), spent) << "one round heard per round fired";
    const double interval = 60.0 / w.rpm;
    // Spacing is measured on what was heard, and a millisecond covers rounding. Starting at 1
    // gives each round a predecessor.
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_GE(heard[i] - heard[i - 1], interval - 1e-3) << i;
    // Nothing follows the last shot but that round's own sound.
    h.RunFor(static_cast<float>(w.sound->length()) + 0.05f);
    // The wait has covered the full clip of the last round, so the weapon must now be silent.
    EXPECT_EQ(h.audio().PlayingCount(engine::SoundClass::Weapon), 0);
    EXPECT_EQ(static_cast<int>(Rounds(clip).size()), spent);
}

INSTANTIATE_TEST_SUITE_P(Weapons, BurstSound,
                         ::testing::Values(BurstSoundCase{"SubmachineGun", 2}, BurstSoundCase{"Minigun", 4},
                                           BurstSoundCase{"RayGun", 6}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Firing, TheFlamesRoarEndsWithinAShotIntervalOfTheLastShot) {
    Load();
    BeginAndPlay({7, 0, 1});
    ASSERT_EQ(Current().index, 7);
    h.input().KeyDown(KeyCode::Space);
    h.RunFor(0.5f);
    // Makes sure the roar was playing, or the silence checked at the end would prove nothing.
    ASSERT_GT(h.audio().PlayingCount(engine::SoundClass::Weapon), 0);
    h.input().KeyUp(KeyCode::Space);
    h.Frames(1);
    const float interval = 60.0f / static_cast<float>(Current().rpm);
    // One shot interval, plus two frames of a sixtieth of a second as a margin.
    h.RunFor(interval + 2.0f / 60.0f);
    EXPECT_EQ(h.audio().PlayingCount(engine::SoundClass::Weapon), 0);
}

TEST_F(Firing, ASlotPressedChangesToItsWeaponAndTheWheelToTheNext) {
    Load();
    BeginAndPlay({0, 1, 2});
    const int pistol = Current().ammo;
    h.Click("WeaponSlot2");
    h.Frames(2);
    EXPECT_EQ(Current().index, 2);
    h.Click("WeaponSpinner");
    h.Frames(2);
    EXPECT_EQ(lm->hand.current, 3) << "the wheel turns on to the wipe";
    h.Click("WeaponSlot0");
    // Forty frames give a stray shot from one of the presses time to show before the ammo is
    // compared.
    h.Frames(40);
    EXPECT_EQ(Current().index, 0);
    EXPECT_EQ(Current().ammo, pistol);
    EXPECT_TRUE(lm->score.shots.empty());
    EXPECT_EQ(GameManager::instance->session.CurrentWeapon(1)->index, 0);
}

// A phone held sideways: the slot's picture is shorter than a thumb, yet a press just above it,
// inside a thumb's reach of its middle, still picks its weapon and fires nothing.
class FiringOnAPhone : public LevelTest {
protected:
    // Overrides the window size while the rest of the setup stays as in the other tests.
    FiringOnAPhone() : LevelTest({.width = 844, .height = 390}) {}
};

TEST_F(FiringOnAPhone, ASlotTakesAThumbsPressAboveItsPicture) {
    Load();
    BeginAndPlay({0, 1, 2});
    const engine::Rect picture = h.Require("WeaponSlot2").GetComponent<engine::RectTransform>()->WorldRect();
    // Keeps the case meaningful: if the picture were tall enough itself, a press above it would
    // say little about the wider reach.
    ASSERT_LT(picture.height, 48.0f) << "the picture alone is too short for a thumb at this size";
    // Screen y grows upwards, so yMax is the top edge and the press lands 4 pixels above it.
    h.input().Click({picture.center().x, picture.yMax() + 4});
    h.Frames(2);
    EXPECT_EQ(Current().index, 2);
    EXPECT_TRUE(lm->score.shots.empty()) << "a press on the HUD is not a shot";
}

}  // namespace
}  // namespace game::testing
