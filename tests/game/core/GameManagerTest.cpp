/*
 * Exercises the game manager as the rest of the game uses it: surviving scene loads, answering
 * level queries, applying settings and choosing an aiming method. Each fixture-based test starts
 * with a manager already created in the "MainMenu" scene and changes its parts directly. Work that
 * is put off, such as scene loads and object destruction, needs frames to run before its result is
 * checked. The parameterised tests at the end follow targeting from the platform profile, to the
 * list the manager offers, to the choice in force.
 */
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/input/InputFeed.h"
#include "game/core/GameConfig.h"
#include "game/core/Level.h"
#include "game/core/Weapon.h"
#include "game/services/AchievementsOf.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

using Manager = testing::GameCoreTest;

// Loading "MainMenu" again runs the scene's registered builder, which adds a game manager once
// more. The first one must win and the extra one must be gone, with level, match state and the
// very same GameData object kept. The match level is noted beforehand because EnableMultiplayer
// draws it at random.
TEST_F(Manager, ReloadedSceneKeepsTheSameInstanceAndItsState) {
    GameManager* first = &gm();
    GameData* data = first->gameData.get();
    first->progress.SetLevel(6);
    first->EnableMultiplayer(true);
    const int matchLevel = first->progress.matchLevel();
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(gm().progress.level(), 6);
    EXPECT_TRUE(gm().multiplayer);
    EXPECT_EQ(gm().progress.matchLevel(), matchLevel);
    EXPECT_EQ(gm().gameData.get(), data);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>(true).size(), 1u);
}

// The session keeps one hand per player number and does not keep the weapon alive. Destroying the
// weapon empties the hand but leaves the game in play; only the scene load clears the in-play and
// paused flags.
TEST_F(Manager, ThePlaySessionHoldsWeaponsWeaklyAndEndsWithEveryScene) {
    PlaySession& session = gm().session;
    engine::GameObject& button = engine::SceneManager::activeScene().CreateObject("Weapon");
    auto& weapon = button.AddComponent<Weapon>();
    weapon.ammo = 3;
    weapon.automatic = true;
    session.TakeWeapon(2, weapon);
    session.SetInPlay(true);
    session.SetPaused(true);
    EXPECT_EQ(session.CurrentWeapon(2), &weapon);
    EXPECT_TRUE(session.WeaponHasAmmo(2) && session.WeaponIsAutomatic(2));
    EXPECT_EQ(session.CurrentWeapon(1), nullptr) << "player 1 has a hand of his own";

    engine::Object::Destroy(button);
    Frames(1);
    EXPECT_EQ(session.CurrentWeapon(2), nullptr) << "a weapon gone with its object is no longer in hand";
    EXPECT_TRUE(session.InPlay());

    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_FALSE(session.InPlay());
    EXPECT_FALSE(session.Paused());
    // Asking about an empty hand answers false and does not fail.
    EXPECT_FALSE(session.WeaponHasAmmo(2));
}

TEST_F(Manager, CreationSetsUpLevelsCompanionsAndScene) {
    ASSERT_EQ(gm().progress.levelCount(), 15u);
    EXPECT_EQ(gm().progress.LevelAt(14)->levelName, "The Riverbank");
    EXPECT_TRUE(gm().saveLoad && AchievementsOf(gm()) && AchievementPlatformOf(gm()) && gm().secondaryAudio);
    EXPECT_EQ(gm().router.Live(), LiveController::None) << "no controller has registered in the bare scene";
    EXPECT_EQ(gm().language.current(), "English");
}

// With 15 levels, leaving out the last two allows 0 to 12, which is 13 values. 500 draws make it
// very unlikely that one is missed, and the fixed seed makes the run repeatable.
TEST_F(Manager, MatchLevelNeverUsesTheLastTwoLevels) {
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        gm().EnableMultiplayer(true);
        seen.insert(gm().progress.matchLevel());
    }
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 12);
    EXPECT_EQ(seen.size(), 13u);
}

// -1 asks for the level in progress, which is the campaign level (3) in a single game and the
// match level (1) in multiplayer. An explicit number such as 0 overrides both.
TEST_F(Manager, LevelQueriesFollowTheGameInProgress) {
    gm().progress.SetLevel(3);
    gm().EnableMultiplayer(false);
    EXPECT_EQ(gm().GetLevelName(-1), "To the Castle");
    EXPECT_EQ(gm().GetLevelTitle(-1), "to_the_castle");
    EXPECT_EQ(gm().GetLevelBackground(), "to_the_castle");
    // The flag is set directly because EnableMultiplayer(true) would also draw a random match
    // level; the next line picks a known one.
    gm().multiplayer = true;
    gm().progress.SetMatchLevel(1);
    EXPECT_EQ(gm().GetLevelName(-1), "Shooting Gallery");
    EXPECT_EQ(gm().GetLevelTitle(0), "plain_crazy");
    EXPECT_EQ(gm().GetLevelName(99), "");  // no crash on a bad number
    // A match level outside the table leaves no current level. Callers must expect null here,
    // while the height query falls back to (0, 0).
    gm().progress.SetMatchLevel(99);
    EXPECT_EQ(gm().currentLevel(), nullptr);
    EXPECT_EQ(gm().GetBoundsForCurrentLevel(true), std::make_pair(0.0f, 0.0f));
}

// The pair is (minimum, maximum), taken from the flying or the walking band of the current level.
// A null enemy has no band and gives (0, 0).
TEST_F(Manager, HeightBandsByFlying) {
    gm().progress.SetLevel(0);
    const Level& l = *gm().progress.LevelAt(0);
    EXPECT_EQ(gm().GetBoundsForCurrentLevel(true), std::make_pair(l.flyingEnemyMin, l.flyingEnemyMax));
    EXPECT_EQ(gm().GetBoundsForCurrentLevel(false), std::make_pair(l.walkingEnemyMin, l.walkingEnemyMax));
    EXPECT_EQ(gm().GetBoundsForEnemyInCurrentLevel(nullptr), std::make_pair(0.0f, 0.0f));
}

// Proposed settings are floats and are corrected as they are applied: volume 1.7 becomes 1.0,
// sensitivity 0.1 becomes 1.0, and targeting 2.9 becomes 2. Rounding would give 3, which is none
// of the targeting types.
TEST_F(Manager, AppliedSettingsAreTruncatedAndClamped) {
    gm().settingsDraft.Propose(
        {.musicVolume = 1.7f, .soundFxVolume = 0.4f, .crosshairsSensitivity = 0.1f, .targeting = 2.9f});
    gm().ApplySettingsToGameData();
    EXPECT_EQ(gm().gameData->GetMusicVolume(), 1.0f);
    EXPECT_EQ(gm().gameData->GetSoundFXVolume(), 0.4f);
    EXPECT_EQ(gm().gameData->GetSensitivity(), 1.0f);
    EXPECT_EQ(gm().gameData->GetStoredTargetingType(), 2);
}

// The loaded object starts with the default effect volume of 1.0, so 0.5 can only come from the
// draft. LoadedData has to merge the draft, clear it, pass the volume on to the secondary audio
// source and save, all in one call.
TEST_F(Manager, LoadedDataAppliesPendingSettingsAndEffectVolume) {
    gm().settingsDraft.Propose({.soundFxVolume = 0.5f});
    gm().LoadedData(GameData());
    EXPECT_FALSE(gm().settingsDraft.Pending());
    EXPECT_EQ(gm().gameData->GetSoundFXVolume(), 0.5f);
    EXPECT_EQ(gm().secondaryAudio->volume(), 0.5f);
    EXPECT_FALSE(prefs->HasUnsavedChanges());  // the auto-save ran
}

TEST_F(Manager, BadSafetyWordIsRefusedOutsideTheMenuWithALogLine) {
    gm().gameData->safetyCheck = 1;
    gm().router.RegisterUnrouted();  // a scene other than the menu
    gm().GameDataLoadedCheck();
    EXPECT_TRUE(Logged("How did we get here? (GameDataLoadedCheck)"));
}

TEST_F(Manager, SceneSetupSetsMusicVolume) {
    gm().gameData->SetMusicVolume(0.2f);
    engine::GameObject& music = engine::SceneManager::activeScene().CreateObject("Music");
    auto& source = music.AddComponent<engine::AudioSource>();
    gm().SceneSetup(&music);
    EXPECT_EQ(source.volume(), 0.2f);
    // A scene without a music object is allowed: the call has to return without touching a source.
    gm().SceneSetup(nullptr);
}

// `offered` is compared as a vector, so its order counts as well as its content. An accelerometer
// puts Tilt in front of the profile's own types.
struct ProfileCase {
    const char* name;
    const char* profile;
    bool accelerometer;
    std::vector<GameManager::TargetingType> offered;
    bool showMultiplayer;
};
// The profile and the accelerometer are set through static calls and are not part of the engine
// the fixture rebuilds. They are reset here so that the next test does not inherit them.
class PlatformProfile : public testing::GameCoreTest, public ::testing::WithParamInterface<ProfileCase> {
protected:
    void TearDown() override {
        GameConfig::SetPlatformProfile("");
        engine::InputFeed::SetAccelerometer(false);
        testing::GameCoreTest::TearDown();
    }
};

TEST_P(PlatformProfile, OffersTargetingTypesInTheirOnScreenOrder) {
    GameConfig::SetPlatformProfile(GetParam().profile);
    engine::InputFeed::SetAccelerometer(GetParam().accelerometer);
    // SetUp has already started a game under the earlier profile, so a new start is needed for the
    // manager to build its list from this one.
    Restart();
    EXPECT_EQ(gm().aiming.offered, GetParam().offered);
    EXPECT_EQ(GameConfig::ShowMultiplayer(), GetParam().showMultiplayer);
}

TEST(PlatformFile, AMatchFlagThatIsNotTrueOrFalseIsRefusedNamingIt) {
    auto doc = nlohmann::json::parse(R"({"defaultProfile": "desktop",
        "profiles": {"desktop": {"targetingTypes": ["Touch"], "showMultiplayer": "yes"},
                     "tv": {"targetingTypes": ["LeftStick"]}}})");
    bool show = true;
    std::string error;
    EXPECT_FALSE(GameConfig::MultiplayerFromJson(doc, "", show, error));
    EXPECT_EQ(error, "field \"profiles.desktop.showMultiplayer\": expected true or false, got \"yes\"");
    // Desktop is the default profile and now says true, yet "tv" still yields false: a missing
    // flag is not taken over from the default profile, and it is not an error.
    doc["profiles"]["desktop"]["showMultiplayer"] = true;
    EXPECT_TRUE(GameConfig::MultiplayerFromJson(doc, "tv", show, error)) << error;
    EXPECT_FALSE(show) << "a profile that does not say keeps the match hidden";
}

using T = GameManager::TargetingType;
// GoogleTest finds this by argument-dependent lookup and prints the case name in messages, where
// it would otherwise dump the struct's bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }
INSTANTIATE_TEST_SUITE_P(
    Profiles, PlatformProfile,
    ::testing::Values(ProfileCase{"Phone", "phone", false, {T::Touch}, false},
                      ProfileCase{"PhoneWithAccelerometer", "phone", true, {T::Tilt, T::Touch}, false},
                      ProfileCase{"Desktop", "desktop", false, {T::Touch, T::LeftStick}, true},
                      ProfileCase{"DesktopWithAccelerometer", "desktop", true, {T::Tilt, T::Touch, T::LeftStick}, true},
                      ProfileCase{"DefaultProfileIsDesktop", "", false, {T::Touch, T::LeftStick}, true}),
    [](const auto& test) { return std::string(test.param.name); });

// `stored` is the raw number in the preferences, where 0 is Tilt, 1 is Touch and 2 is LeftStick.
struct TargetingCase {
    const char* name;
    std::vector<GameManager::TargetingType> offered;
    int stored;  // -1: never chosen
    GameManager::TargetingType inForce;
};
void PrintTo(const TargetingCase& c, std::ostream* os) { *os << c.name; }
class StoredTargeting : public testing::GameCoreTest, public ::testing::WithParamInterface<TargetingCase> {};

// A stored choice counts only if it is in the offered list; otherwise Touch is in force. So 2
// gives LeftStick with {Touch, LeftStick} but Touch with {Tilt, Touch}, and the unknown 7 gives
// Touch. The list is replaced directly, so no restart is needed.
TEST_P(StoredTargeting, IsInForceWhereThePlatformOffersIt) {
    gm().aiming.offered = GetParam().offered;
    if (GetParam().stored >= 0) gm().gameData->SetTargetingType(GetParam().stored);
    EXPECT_EQ(gm().gameData->GetTargetingType(), GetParam().inForce);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, StoredTargeting,
    ::testing::Values(TargetingCase{"NeverChosenAimsByTouch", {T::Touch, T::LeftStick}, -1, T::Touch},
                      TargetingCase{"LeftStickOnDesktop", {T::Touch, T::LeftStick}, 2, T::LeftStick},
                      TargetingCase{"TouchOnDesktop", {T::Touch, T::LeftStick}, 1, T::Touch},
                      TargetingCase{"TiltWithoutAnAccelerometerAimsByTouch", {T::Touch, T::LeftStick}, 0, T::Touch},
                      TargetingCase{"TiltWithAnAccelerometer", {T::Tilt, T::Touch, T::LeftStick}, 0, T::Tilt},
                      TargetingCase{"PhoneAlwaysAimsByTouch", {T::Touch}, 2, T::Touch},
                      TargetingCase{"NewPhonePlayerWithTiltOfferedAimsByTouch", {T::Tilt, T::Touch}, -1, T::Touch},
                      TargetingCase{"PhoneWithTiltChosen", {T::Tilt, T::Touch}, 0, T::Tilt},
                      TargetingCase{"StickChosenElsewhereAimsByTouchOnAPhone", {T::Tilt, T::Touch}, 2, T::Touch},
                      TargetingCase{"UnknownValueAimsByTouch", {T::Touch, T::LeftStick}, 7, T::Touch}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
