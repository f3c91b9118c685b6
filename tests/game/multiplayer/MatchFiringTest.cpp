// The two hands and the shots: the drawn weapons, separate ammunition, hits scored to the
// shooter, the wipe, clicks in player 1's half, the crate's refill for its shooter, and no
// achievement progress from a match.
#include <set>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Splats.h"
#include "game/core/Achievement.h"
#include "game/play/AmmoCrate.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementsOf.h"
#include "tests/game/multiplayer/MatchFixture.h"

namespace game::testing {
namespace {

using engine::Time;
using engine::Vector3;

// Fires for both players and checks what each shot does to ammunition, score, splats, crates and
// achievements. Tests load the match and then usually call BeginAndPlay, while those about the
// draw or the countdown stop earlier with ToStartScreen or Begin. Player 2 shoots through its
// crosshair with FireP2 and player 1 by clicking in its own half, so targets are placed to suit
// the shooter. Each shot that counts adds one entry to that side's score.shots, 1 for a hit and 0
// for a miss, which the tests compare as a whole list.
class MatchFiring : public MatchTest {};

TEST_F(MatchFiring, BothHandsHoldTheSameThreeDistinctWeaponsNeverTheLastOneThenTheWipe) {
    Load();
    ToStartScreen();
    const Weapon* last = mm->weapons.back();
    // The draw is random, so one good hand proves little; forty draws make a repeated weapon or
    // the excluded last one likely to show up.
    for (int draw = 0; draw < 40; ++draw) {
        mm->SelectRandomWeapons();
        // Only the three drawn slots go into the set, since slot 3 holds the wipe. A weapon drawn
        // twice would leave fewer than three entries.
        std::set<const Weapon*> distinct(mm->player1.hand.weapons.begin(), mm->player1.hand.weapons.begin() + 3);
        EXPECT_EQ(distinct.size(), 3u);
        EXPECT_EQ(distinct.count(last), 0u);
        for (std::size_t i = 0; i < 4; ++i) {
            // Different objects with equal indexes: the hands match in kind, but each weapon keeps
            // its own ammunition count.
            EXPECT_NE(mm->player2.hand.weapons[i], mm->player1.hand.weapons[i]) << "player 2 holds copies";
            EXPECT_EQ(mm->player2.hand.weapons[i]->index, mm->player1.hand.weapons[i]->index);
        }
        EXPECT_TRUE(mm->player1.hand.weapons[3]->isScreenWipe);
        EXPECT_TRUE(mm->player2.hand.weapons[3]->isScreenWipe);
    }
}

TEST_F(MatchFiring, EachPlayersShotsSpendOnlyItsOwnAmmunitionAndScoreOnlyItsOwnHits) {
    Load();
    BeginAndPlay();
    // Both views start on the middle of the level: one chicken under player 2's crosshair,
    // another beside it for player 1's mouse.
    Enemy& forP1 = PlaceEnemy({-2.5f, -1.0f, 0});
    Enemy& forP2 = PlaceEnemy(UnderCrosshair(2));
    h.Frames(2);
    const int p1Ammo = Current(1).ammo, p2Ammo = Current(2).ammo;
    // Points equal damage up to a cap of 200: a damage of 60 scores 60, one of 250 scores 200.
    const int p2Damage = std::min(200, Current(2).damage);
    FireP2();
    EXPECT_EQ(mm->player2.score.points, p2Damage);
    EXPECT_EQ(mm->player2.score.shots, std::vector<float>{1.0f});
    EXPECT_EQ(Current(2).ammo, p2Ammo - 1);
    EXPECT_EQ(Current(1).ammo, p1Ammo) << "the same weapon in player 1's hand keeps its count";
    EXPECT_EQ(mm->player1.score.points, 0);
    // Clicks a little above the chicken's position so as to land on its body.
    ClickWorldP1(forP1.transform().position() + Vector3{0, 0.3f, 0});
    EXPECT_EQ(mm->player1.score.points, std::min(200, Current(1).damage));
    // Read again after player 1's shot, to show that it left player 2's score alone.
    EXPECT_EQ(mm->player2.score.points, p2Damage);
    EXPECT_EQ(mm->player1.score.shots, std::vector<float>{1.0f});
    static_cast<void>(forP2);
}

TEST_F(MatchFiring, AHitScoresAtMostTwoHundredAndDealsNoMore) {
    Load();
    BeginAndPlay();
    Enemy& e = PlaceEnemy(UnderCrosshair(2));
    e.maxDamage = 1000;
    h.Frames(2);
    // 250 is cut to 200, and 200 of 1000 is the 0.2 expected below; uncut damage would give 0.25.
    // The toughness of 1000 also keeps the chicken standing so that the fraction can be read.
    Current(2).damage = 250;
    FireP2();
    EXPECT_EQ(mm->player2.score.points, 200);
    EXPECT_FLOAT_EQ(e.damageFraction(), 0.2f);
}

TEST_F(MatchFiring, MissesAndDeadChickensCountAgainstAccuracyAndScoreNothing) {
    Load();
    BeginAndPlay();
    FireP2();  // nothing under the crosshair
    Enemy& dead = PlaceEnemy(UnderCrosshair(2));
    // Marked dead by hand, so no earlier shot enters the list. The empty shot and this one each
    // leave a 0.
    dead.dead = true;
    h.RunFor(0.5f);  // past an automatic weapon's rate of fire
    FireP2();
    EXPECT_EQ(mm->player2.score.shots, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(mm->player2.score.points, 0);
}

TEST_F(MatchFiring, AShotPassesThroughADeadChickenToTheLiveOneBehindIt) {
    Load();
    BeginAndPlay();
    Enemy& behind = PlaceEnemy(UnderCrosshair(2));
    // Tough enough to survive the shot: even a full 200 takes only 0.002 of it, which is still
    // above zero.
    behind.maxDamage = 100000;
    Enemy& corpse = PlaceEnemy(UnderCrosshair(2));
    corpse.dead = true;
    if (auto* sr = corpse.gameObject().GetComponent<engine::SpriteRenderer>())
        sr->sortingOrder += 50;  // drawn in front
    h.Frames(2);
    FireP2();
    EXPECT_GT(behind.damageFraction(), 0.0f);
    // A single entry shows that the dead chicken in front did not add a miss of its own.
    EXPECT_EQ(mm->player2.score.shots, std::vector<float>{1.0f});
}

TEST_F(MatchFiring, AnEmptyWeaponClicksEveryTimeAndSpendsNothing) {
    Load();
    BeginAndPlay();
    Current(2).ammo = 0;
    // The count was changed behind the match's back, so it is refreshed before the session is
    // asked whether player 2 has ammunition.
    mm->RefreshAmmoP2();
    EXPECT_FALSE(gm->session.WeaponHasAmmo(2));
    // A baseline, so that only the clicks of the two shots below are counted.
    const int clicks = CountPlayed("empty_click");
    FireP2();
    h.RunFor(0.5f);
    FireP2();
    EXPECT_EQ(CountPlayed("empty_click"), clicks + 2) << "no half-second throttle in a match";
    EXPECT_TRUE(mm->player2.score.shots.empty());
}

TEST_F(MatchFiring, ChangingWeaponTurnsThatPlayersSpinnerAQuarterAndBackToTheStartAfterTheWipe) {
    Load();
    BeginAndPlay();
    for (int i = 1; i <= 3; ++i) {
        PressAndStep(*pad2, engine::GamepadButton::RightShoulder);
        EXPECT_EQ(mm->player2.hand.current, i);
        // Slot and angle go together: 1 is 90 degrees, 2 is 180, 3 is 270, and the fourth press
        // wraps both to zero.
        EXPECT_FLOAT_EQ(mm->huds.weaponSpinnerP2->transform().localEulerAngles().z, 90.0f * static_cast<float>(i));
        EXPECT_EQ(gm->session.CurrentWeapon(2), mm->player2.hand.weapons[static_cast<std::size_t>(i)]);
    }
    PressAndStep(*pad2, engine::GamepadButton::RightShoulder);
    EXPECT_EQ(mm->player2.hand.current, 0);
    EXPECT_FLOAT_EQ(mm->huds.weaponSpinnerP2->transform().localEulerAngles().z, 0.0f);
    EXPECT_EQ(mm->player1.hand.current, 0) << "player 1's hand stays where it was";
}

TEST_F(MatchFiring, TheWipeClearsTheSplatsMovesOnToSlotZeroAndSwallowsOnlyItsPlayersFire) {
    Load();
    BeginAndPlay();
    auto& splats = *mm->cameras.uiCamera->gameObject().GetComponent<Splats>();
    // Takes five places out of the free list and makes their splats visible, as landed eggs would.
    // With all 24 free beforehand 19 remain, so a full list after the wipe means the five came
    // back.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* pos = splats.availableSplatPositions.back();
        splats.availableSplatPositions.pop_back();
        pos->GetComponent<engine::SpriteRenderer>()->color.a = 1;
    }
    // Three steps from slot 0 reach slot 3, where the wipe is held.
    for (int i = 0; i < 3; ++i) PressAndStep(*pad2, engine::GamepadButton::RightShoulder);
    ASSERT_TRUE(Current(2).isScreenWipe);
    FireP2();
    EXPECT_EQ(splats.availableSplatPositions.size(), 24u);
    EXPECT_EQ(mm->player2.hand.current, 0);
    // The timer holds a moment in game time, so being later than now means fire is still being
    // swallowed. Player 1's stays at zero.
    EXPECT_GT(mm->player2.keySwallowTimer, Time::time());
    EXPECT_EQ(mm->player1.keySwallowTimer, 0.0f);
    EXPECT_TRUE(mm->player2.score.shots.empty()) << "a wipe hits nothing";
}

TEST_F(MatchFiring, ClicksShootForPlayer1InItsOwnHalfOnly) {
    Load();
    BeginAndPlay();
    const int before = Current(1).ammo;
    const float w = static_cast<float>(engine::Screen::width()), h2 = static_cast<float>(engine::Screen::height());
    // Three quarters across lies in player 2's half and one quarter in player 1's: on a screen
    // 1600 wide, x 1200 and x 400.
    h.input().Click({w * 0.75f, h2 * 0.5f});
    h.Frames(2);
    EXPECT_EQ(Current(1).ammo, before) << "a click in player 2's half is no shot";
    // Player 2 has not fired yet, so a full weapon shows that the click was not passed on to that
    // side either.
    EXPECT_EQ(Current(2).ammo, mm->CurrentWeapon(2)->maxAmmo);
    h.input().Click({w * 0.25f, h2 * 0.5f});
    h.Frames(2);
    EXPECT_EQ(Current(1).ammo, before - 1);
}

TEST_F(MatchFiring, TheFirstHalfSecondOfTheMatchNeverFiresButTheRestOfTheCountdownDoes) {
    Load();
    ToStartScreen();
    // Begin and not BeginAndPlay, because the test needs the countdown still running.
    Begin();
    const float w = static_cast<float>(engine::Screen::width()), h2 = static_cast<float>(engine::Screen::height());
    const int before = Current(1).ammo;
    h.input().Click({w * 0.25f, h2 * 0.5f});
    h.Frames(2);
    EXPECT_EQ(Current(1).ammo, before);
    // Past the half second in which shots are ignored, but not yet past the countdown.
    h.RunUntil(beginTime + 1.0f);
    h.input().Click({w * 0.25f, h2 * 0.5f});
    h.Frames(2);
    EXPECT_EQ(Current(1).ammo, before - 1) << "touches and clicks shoot during the countdown";
}

TEST_F(MatchFiring, AKillInAMatchPlaysTheDeathSoundButRecordsNoAchievement) {
    Load();
    BeginAndPlay();
    Enemy& e = PlaceEnemy(UnderCrosshair(2));
    // Any hit brings this chicken down, whichever weapon was drawn.
    e.maxDamage = 1;
    h.Frames(2);
    auto* ach = AchievementsOf(*gm);
    std::vector<int> before;
    // Progress is copied as numbers, since the achievement objects themselves could change during
    // the shot.
    for (const Achievement* a : ach->achievements) before.push_back(a->progress);
    const int deaths = CountPlayed("chicken_death");
    FireP2();
    h.Frames(3);
    EXPECT_TRUE(e.dead);
    EXPECT_EQ(CountPlayed("chicken_death"), deaths + 1);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ach->achievements[i]->progress, before[i]);
}

struct KillCase {
    const char* name;
    // 1 or 2; the test finds the other side as 3 minus this.
    int player;
    /// The chicken's toughness against one shot's damage (capped at 200).
    int maxDamage;
    int kills;
};

class MatchKills : public MatchTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(MatchKills, AShotThatBringsAChickenDownIsAKillOfThePlayerWhoFiredIt) {
    const KillCase& c = GetParam();
    Load();
    BeginAndPlay();
    // Player 1 shoots with the mouse in its own half, player 2 with its crosshair.
    Enemy& e = PlaceEnemy(c.player == 1 ? Vector3{-2.5f, -1.0f, 0} : UnderCrosshair(2));
    // With 1 the first hit kills; with 100000 a shot of at most 200 leaves the chicken standing.
    e.maxDamage = c.maxDamage;
    h.Frames(2);
    if (c.player == 1)
        ClickWorldP1(e.transform().position() + Vector3{0, 0.3f, 0});
    else
        FireP2();
    const MatchPlayer& shooter = mm->Side(c.player);
    const MatchPlayer& other = mm->Side(3 - c.player);
    // Checked first, because in the row that expects no kill a plain miss would otherwise pass.
    ASSERT_EQ(shooter.score.shots, std::vector<float>{1.0f}) << "the shot hit";
    EXPECT_EQ(shooter.score.kills, c.kills);
    EXPECT_EQ(other.score.kills, 0);
    // A chicken already down is no second kill.
    h.RunFor(0.5f);
    // Player 2's crosshair still points at the same place, so a second shot is simple to repeat.
    // It finds either a dead chicken or one far from falling, and the kill count holds in both
    // cases.
    if (c.player == 2) FireP2();
    EXPECT_EQ(shooter.score.kills, c.kills);
}

INSTANTIATE_TEST_SUITE_P(Shots, MatchKills,
                         ::testing::Values(KillCase{"Player1BringsItDown", 1, 1, 1},
                                           KillCase{"Player2BringsItDown", 2, 1, 1},
                                           KillCase{"Player2LeavesItStanding", 2, 100000, 0}),
                         [](const auto& shot) { return std::string(shot.param.name); });

// ---- The crate ----

struct RefillCase {
    int maxAmmo;
    // Half of maxAmmo rounded down, but at least 1: 25 gives 12, 3 gives 1, and 1 gives 1 where
    // halving alone would give 0.
    int refill;
};

class CrateRefill : public MatchTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(CrateRefill, TheCrateShotByPlayer2RefillsOnlyPlayer2sHand) {
    const RefillCase& c = GetParam();
    Load();
    BeginAndPlay();
    // All of player 2's weapons get the same size and start full, so the sums below hold for any
    // drawn hand and show the refill going above maxAmmo.
    for (Weapon* w : mm->player2.hand.weapons) {
        w->maxAmmo = c.maxAmmo;
        w->ammo = c.maxAmmo;
    }
    std::vector<int> p1;
    for (const Weapon* w : mm->player1.hand.weapons) p1.push_back(w->ammo);
    mm->QueueAmmoCrate();
    // The crate comes some time after it is queued, so the test waits for the pointer to be filled
    // before using it.
    ASSERT_TRUE(h.RunUntil([&] { return mm->crateState.spawnedAmmoCrate.get() != nullptr; }, 15));
    EXPECT_EQ(CountPlayed("crate_announce"), 1);
    AmmoCrate& crate = *mm->crateState.spawnedAmmoCrate;
    // Gravity turned off is the sign that it has landed. Moved any earlier, it could fall away
    // from the crosshair again.
    ASSERT_TRUE(h.RunUntil([&] { return crate.rb && crate.rb->gravityScale == 0; }, 10)) << "it comes to rest";
    // The crate lands anywhere across the level: bring it under player 2's crosshair.
    crate.transform().SetPosition(UnderCrosshair(2));
    h.Frames(2);
    // Worked out before firing, since the shot itself costs a round. With 25 rounds the weapon in
    // hand ends at 24 + 12 = 36, the others at 25 + 12 = 37.
    const int spent = Current(2).ammo - 1;
    FireP2();
    EXPECT_TRUE(crate.hit);
    EXPECT_EQ(Current(2).ammo, spent + c.refill);
    // Starts at slot 1 because slot 0 fired the shot and was checked on its own.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(mm->player2.hand.weapons[i]->ammo, c.maxAmmo + c.refill);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(mm->player1.hand.weapons[i]->ammo, p1[i]);
    EXPECT_TRUE(mm->player2.score.shots.empty()) << "a crate shot is no hit and no miss";
}

INSTANTIATE_TEST_SUITE_P(Loads, CrateRefill,
                         ::testing::Values(RefillCase{1, 1}, RefillCase{3, 1}, RefillCase{25, 12}, RefillCase{100, 50}),
                         [](const auto& test) { return "MaxAmmo" + std::to_string(test.param.maxAmmo); });

TEST_F(MatchFiring, AMatchHasOneCrateAtMost) {
    Load();
    BeginAndPlay();
    mm->QueueAmmoCrate();
    ASSERT_TRUE(h.RunUntil([&] { return mm->crateState.spawnedAmmoCrate.get() != nullptr; }, 15));
    // Asked for again while the first crate is still there; the six seconds that follow give a
    // second one time to show itself.
    mm->QueueAmmoCrate();
    h.RunFor(6);
    EXPECT_EQ(CountPlayed("crate_announce"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<AmmoCrate>().size(), 1u);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Two aiming settings that may disagree. The rows pair them in all four ways, so a click handler
// reading the wrong one fails in the mixed rows.
struct ClickCase {
    std::string name;
    /// Settings → Aiming, the single-player setting.
    TargetingType settingsAiming;
    /// What player 1 picked on the match's own choice panel.
    TargetingType player1Method;
};

class ClicksFollowPlayer1sMethod : public MatchTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClicksFollowPlayer1sMethod, AClickInPlayer1sHalfShootsOnlyForAPlayer1WhoAimsWithTheMouse) {
    const ClickCase& c = GetParam();
    Load(-1, [&](GameManager& g) { g.gameData->SetTargetingType(static_cast<int>(c.settingsAiming)); });
    ToStartScreen(Pairing::KeyboardAndMouseWithAGamepad, c.player1Method);
    // With nothing to draw, no chicken comes and the only thing that can change the ammunition is
    // the click.
    mm->spawnQueue.clear();
    Begin();
    // Late enough that neither the opening half second nor the countdown can be why a click does
    // nothing.
    h.RunUntil(beginTime + 6.6f);
    const int before = Current(1).ammo;
    const float w = static_cast<float>(engine::Screen::width()), h2 = static_cast<float>(engine::Screen::height());
    h.input().Click({w * 0.25f, h2 * 0.5f});
    h.Frames(2);
    // The expectation rests on the match's own choice alone; settingsAiming is left out on
    // purpose.
    const bool mouse = c.player1Method == TargetingType::Touch;
    EXPECT_EQ(Current(1).ammo, mouse ? before - 1 : before);
    EXPECT_EQ(Current(2).ammo, mm->CurrentWeapon(2)->maxAmmo) << "never player 2's shot";
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ClicksFollowPlayer1sMethod,
    ::testing::Values(ClickCase{"MouseWithStickAimingInSettings", TargetingType::LeftStick, TargetingType::Touch},
                      ClickCase{"MouseWithMouseAimingInSettings", TargetingType::Touch, TargetingType::Touch},
                      ClickCase{"KeysWithMouseAimingInSettings", TargetingType::Touch, TargetingType::LeftStick},
                      ClickCase{"KeysWithStickAimingInSettings", TargetingType::LeftStick, TargetingType::LeftStick}),
    [](const auto& i) { return i.param.name; });

}  // namespace
}  // namespace game::testing
