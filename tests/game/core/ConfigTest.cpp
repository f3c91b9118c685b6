/*
 * Checks the JSON data files under the resource root in two ways: the shipped files must load with
 * the expected counts, names and artwork, and damaged copies must be refused with a message naming
 * the bad field. Most damage is done in memory: a test parses a shipped file, changes one thing
 * and hands the document to a FromJson loader, which returns false and fills an error string. The
 * last three tests instead drive the checks that stop the game, turning fatal errors into
 * exceptions they can inspect. Those tests change process-wide state (the fatal-throws switch, the
 * GameConfig contents, the resource root), so what they switch must be put back before the next
 * test runs.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/core/GPGSIds.h"
#include "game/core/GameConfig.h"
#include "game/core/Level.h"
#include "game/i18n/Lang.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;

// Resolves the name against the current resource root, so it has to be called before a test points
// the root elsewhere. A file that cannot be opened leaves nothing to parse, and json::parse then
// throws, which fails the calling test.
json Shipped(const std::string& file) {
    std::ifstream in(engine::Resources::Path(file));
    return json::parse(in);
}

// The data files name artwork without its extension; ".svg" is added here, so a path that already
// carried it would be looked up with the extension twice.
bool ArtExists(const std::string& spritePath) {
    return std::filesystem::exists(engine::Resources::Path(spritePath + ".svg"));
}

TEST(ShippedConfig, FifteenLevelsNamedForTheirLeaderboardsWithArtAndTitles) {
    std::vector<Level> levels;
    std::string error;
    // A fatal assertion, as is the size check after it: the loop and the look at levels[14] below
    // index the list and need all fifteen entries.
    ASSERT_TRUE(GameConfig::LevelsFromJson(Shipped("levels.json"), levels, error)) << error;
    ASSERT_EQ(levels.size(), 15u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        std::string snake = l.levelName;
        // Turns a title into its identifier form: "Two Words" becomes "two_words". The cast to
        // unsigned char is needed because std::tolower is undefined for negative values, which a
        // plain char can hold.
        for (char& c : snake) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Level i pairs with leaderboard i + 1, so level 0 uses entry 1 and level 14 uses entry
        // 15. Entry 0 belongs to no level here, and reordering either list breaks the pairing.
        EXPECT_EQ(std::string("leaderboard_") + snake, GPGSIds::leaderboards[i + 1]);
        EXPECT_EQ(l.bgSpriteName, snake);
        EXPECT_EQ(l.levelKey, snake);
        EXPECT_TRUE(ArtExists("art/levels/" + l.bgSpriteName)) << l.bgSpriteName;
        // Strictly less: a walker band ending at exactly the height where the flyer band starts
        // also fails.
        EXPECT_LT(l.walkingEnemyMax, l.flyingEnemyMin) << "walkers and flyers share a band on " << l.levelName;
    }
    // The first level is all plain chickens; the last brings every kind.
    const Level& first = levels[0];
    // Eight ratios adding up to zero means each is zero only as long as none is negative, since 5
    // and -5 would cancel out. basicRatio is left out of the sum because it is the one kind this
    // level may use.
    EXPECT_EQ(first.policeRatio + first.riotRatio + first.robotRatio + first.ninjaRatio + first.helicopterRatio +
                  first.rocketRatio + first.tankRatio + first.bunkerRatio,
              0);
    const Level& last = levels[14];
    // Checked one by one rather than as a sum, so a single kind missing from the last level cannot
    // hide behind the others.
    for (int r : {last.basicRatio, last.policeRatio, last.riotRatio, last.robotRatio, last.ninjaRatio,
                  last.helicopterRatio, last.rocketRatio, last.tankRatio, last.bunkerRatio})
        EXPECT_GT(r, 0);
}

TEST(ShippedConfig, EightDistinctWeaponsAndTheScreenWipe) {
    std::vector<GameConfig::WeaponRecord> weapons;
    GameConfig::WeaponRecord wipe;
    std::string error;
    ASSERT_TRUE(GameConfig::WeaponsFromJson(Shipped("weapons.json"), weapons, wipe, error)) << error;
    // Positions of the weapons that must be automatic; the other four positions must not be, since
    // the loop compares the flag both ways.
    const std::set<int> automatic{2, 4, 6, 7};
    // Sets drop repeated values, so a size of 8 after eight inserts proves that no two weapons
    // share that value.
    std::set<int> ammo, damage, rpm;
    for (int i = 0; i < 8; ++i) {
        const auto& w = weapons[i];
        // A weapon's index must equal its place in the loaded list, so the list can be addressed
        // by index directly.
        EXPECT_EQ(w.index, i);
        EXPECT_EQ(w.automatic, automatic.count(i) == 1) << w.name;
        EXPECT_TRUE(ArtExists(w.sprite)) << w.sprite;
        ammo.insert(w.maxAmmo);
        damage.insert(w.damage);
        rpm.insert(w.rpm);
    }
    EXPECT_EQ(ammo.size(), 8u);
    EXPECT_EQ(damage.size(), 8u);
    EXPECT_EQ(rpm.size(), 8u);
    // The screen wipe comes back through its own output parameter and is not one of the eight, so
    // its values take no part in the distinctness checks.
    EXPECT_TRUE(wipe.isScreenWipe);
    EXPECT_EQ(wipe.sound, "screen_wipe");
    EXPECT_TRUE(ArtExists(wipe.sprite));
}

TEST(ShippedConfig, EnemyKindsLoadWithTheirArt) {
    std::vector<EnemyKindConfig> kinds;
    std::string error;
    const json doc = Shipped("enemies.json");
    ASSERT_TRUE(EnemyKindConfig::ListFromJson(doc, kinds, error)) << error;
    // Walks the raw document instead of the loaded kinds, so the artwork is checked against the
    // paths as written in the file. The loader's acceptance is asserted first, before its fields
    // are indexed.
    for (const json& r : doc["enemies"])
        for (const auto& frame : r["sprites"]["walk"]) EXPECT_TRUE(ArtExists(frame.get<std::string>())) << frame;
}

TEST(ShippedConfig, FifteenAchievementsWithDistinctTitlesAndIds) {
    std::vector<GameConfig::AchievementRecord> list;
    std::string error;
    ASSERT_TRUE(GameConfig::AchievementsFromJson(Shipped("achievements.json"), list, error)) << error;
    // Fifteen different titles and fifteen different ids are required; a repeated one would leave
    // its set at 14.
    std::set<std::string> titles, ids;
    for (const auto& a : list) {
        titles.insert(a.title);
        ids.insert(a.googlePlayId);
    }
    EXPECT_EQ(titles.size(), 15u);
    EXPECT_EQ(ids.size(), 15u);
    // Pins the first and last record, so a change of order at either end of the file shows up.
    EXPECT_EQ(list[0].title, "enemy_basic");
    EXPECT_EQ(list[14].title, "alien");
}

// One way to damage a valid document, shared by the level, weapon and achievement suites below.
// The damage edits the document in place, and each test parses its file afresh, so one case cannot
// affect another.
struct BrokenCase {
    // Becomes the end of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::function<void(json&)> damage;
    const char* field;  // what the message must name
};

json Levels() { return Shipped("levels.json"); }

class BrokenLevels : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevels, AreRefusedNamingTheField) {
    json doc = Levels();
    GetParam().damage(doc);
    std::vector<Level> levels;
    std::string error;
    EXPECT_FALSE(GameConfig::LevelsFromJson(doc, levels, error));
    // A substring search, so a case may give just the field's path or a longer piece of the
    // message when the wording matters too.
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// Erasing entry 14 leaves fourteen levels, which is blamed on the whole list. The other cases each
// spoil one level and expect its position in the path, counted from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevels,
    ::testing::Values(BrokenCase{"Fourteen", [](json& d) { d["levels"].erase(14); },
                                 "field \"levels\": expected a list of 15 objects"},
                      BrokenCase{"EmptyBag",
                                 [](json& d) {
                                     // Zeroes each ratio of the third level through the reference
                                     // v, which writes into the document. Zero is valid for a
                                     // single ratio, so the message has to name the level as a
                                     // whole and not one field.
                                     for (auto& [k, v] : d["levels"][2].items())
                                         if (k.find("Ratio") != std::string::npos) v = 0;
                                 },
                                 "levels[2]"},
                      BrokenCase{"NegativeRatio", [](json& d) { d["levels"][1]["tankRatio"] = -1; },
                                 "levels[1].tankRatio"},
                      BrokenCase{"BandOffScreen", [](json& d) { d["levels"][4]["flyingEnemyMax"] = 1.5; },
                                 "levels[4].flyingEnemyMax"},
                      BrokenCase{"NoName", [](json& d) { d["levels"][0].erase("levelName"); }, "levels[0].levelName"}),
    [](const auto& test) { return std::string(test.param.name); });

// The spawn bag holds at most 1000 entries of a kind: a larger ratio would play as 1000, so it
// is refused, and nine of the largest cannot overflow the total that guards against an empty bag.
TEST(LevelRatios, UpToWhatTheSpawnBagHolds) {
    json doc = Levels();
    for (const char* k : {"basicRatio", "policeRatio", "riotRatio", "robotRatio", "ninjaRatio", "helicopterRatio",
                          "rocketRatio", "tankRatio", "bunkerRatio"})
        doc["levels"][1][k] = 1000;
    // The list and the error string are reused for all three loads, so the exact comparison after
    // the second load also shows that the error text holds nothing but the latest message.
    std::vector<Level> levels;
    std::string error;
    EXPECT_TRUE(GameConfig::LevelsFromJson(doc, levels, error)) << error;
    doc["levels"][1]["tankRatio"] = 1001;
    EXPECT_FALSE(GameConfig::LevelsFromJson(doc, levels, error));
    EXPECT_EQ(error, "field \"levels[1].tankRatio\": expected a whole number from 0 to 1000, got 1001");
    // 2^32 would wrap to 0 in a 32-bit int; it is refused as written.
    doc["levels"][1]["tankRatio"] = 4294967296;
    // A loader that narrowed the number before checking it would see 0, which lies within 0 to
    // 1000, and accept the file. Finding the full number in the message shows the check ran on the
    // value as written.
    EXPECT_FALSE(GameConfig::LevelsFromJson(doc, levels, error));
    EXPECT_NE(error.find("got 4294967296"), std::string::npos) << error;
}

class BrokenWeapons : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWeapons, AreRefusedNamingTheField) {
    json doc = Shipped("weapons.json");
    GetParam().damage(doc);
    std::vector<GameConfig::WeaponRecord> weapons;
    GameConfig::WeaponRecord wipe;
    std::string error;
    EXPECT_FALSE(GameConfig::WeaponsFromJson(doc, weapons, wipe, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// The shipped weapons have indexes equal to their positions, so giving weapons[3] index 1 collides
// with weapons[1], and the later record is the one blamed. With eight weapons the indexes run from
// 0 to 7, which makes 8 the first value out of range. Removing the wipe must be refused even
// though the list of weapons is intact.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWeapons,
    ::testing::Values(BrokenCase{"DuplicateIndex", [](json& d) { d["weapons"][3]["index"] = 1; }, "weapons[3].index"},
                      BrokenCase{"IndexEight", [](json& d) { d["weapons"][7]["index"] = 8; }, "weapons[7].index"},
                      BrokenCase{"ZeroRpm", [](json& d) { d["weapons"][2]["rpm"] = 0; }, "weapons[2].rpm"},
                      BrokenCase{"NoAmmo", [](json& d) { d["weapons"][0]["maxAmmo"] = 0; }, "weapons[0].maxAmmo"},
                      BrokenCase{"NoWipe", [](json& d) { d.erase("screenWipe"); }, "screenWipe"}),
    [](const auto& test) { return std::string(test.param.name); });

class BrokenAchievements : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAchievements, AreRefusedNamingTheField) {
    json doc = Shipped("achievements.json");
    GetParam().damage(doc);
    std::vector<GameConfig::AchievementRecord> list;
    std::string error;
    EXPECT_FALSE(GameConfig::AchievementsFromJson(doc, list, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// Where two records clash, the message names the later one: record 7 takes the id of record 2, and
// achievements[7] is expected. The longer field texts tell apart refusals that concern the same
// field, such as a repeated title and a title that is not a known key.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAchievements,
    ::testing::Values(
        BrokenCase{"ZeroGoal", [](json& d) { d["achievements"][5]["goal"] = 0; }, "achievements[5].goal"},
        BrokenCase{"UnknownId", [](json& d) { d["achievements"][5]["googlePlayId"] = "achievement_nope"; },
                   "achievements[5].googlePlayId"},
        // The second of two records with one id or one title could never be earned or shown.
        BrokenCase{"IdTwice",
                   [](json& d) { d["achievements"][7]["googlePlayId"] = d["achievements"][2]["googlePlayId"]; },
                   "field \"achievements[7].googlePlayId\": expected an identifier that no other achievement has"},
        BrokenCase{"TitleTwice", [](json& d) { d["achievements"][13]["title"] = "marksmen"; },
                   "field \"achievements[13].title\": expected a title that no other achievement has"},
        BrokenCase{"TitleTheGameNeverReports", [](json& d) { d["achievements"][3]["title"] = "enemy_dragon"; },
                   "field \"achievements[3].title\": expected one of the keys the game reports under"},
        BrokenCase{"Fourteen", [](json& d) { d["achievements"].erase(0); }, "field \"achievements\""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AchievementNames, AnIdWithoutANameInTheLanguageFileStopsTheGame) {
    GameConfig::Clear();
    Lang english("languages", "English");
    GameConfig::CheckAchievementNames(english);  // the shipped files agree
    // Removes the name from this Lang object in memory only; the language file stays as it is. The
    // same check has just passed with the name present, so the missing entry is the sole cause of
    // the failure below.
    english.Strings.erase("achievement_eggcellent");
    engine::Debug::SetFatalThrows(true);
    try {
        GameConfig::CheckAchievementNames(english);
        // Records a failure without leaving the function, so the switch below is still put back
        // when no error was thrown.
        ADD_FAILURE() << "an achievement without a name was accepted";
    } catch (const engine::FatalError& e) {
        EXPECT_EQ(e.message, engine::Resources::Path("achievements.json") +
                                 ": field \"achievements[9].googlePlayId\": expected an achievement whose name is in " +
                                 engine::Resources::Path("languages.xml") + ", got \"achievement_eggcellent\"");
    }
    engine::Debug::SetFatalThrows(false);
}

TEST(WeaponSounds, AWeaponWhoseSoundIsNotInTheSoundSetStopsTheGame) {
    GameConfig::Clear();
    auto allBut = [](std::string missing) {
        return [missing](std::string_view name) { return !name.empty() && name != missing; };
    };
    GameConfig::CheckWeaponSounds(allBut(""));  // the shipped weapons all have a sound
    engine::Debug::SetFatalThrows(true);
    // Pairs each sound taken away with the field that must be blamed, covering both places a sound
    // can be named: an entry in the weapon list and the separate screen wipe.
    for (const auto& [missing, field] :
         {std::pair{"shot_rifle", "weapons[3].sound"}, std::pair{"screen_wipe", "screenWipe.sound"}}) {
        try {
            GameConfig::CheckWeaponSounds(allBut(missing));
            ADD_FAILURE() << "a weapon without its sound " << missing << " was accepted";
        } catch (const engine::FatalError& e) {
            EXPECT_EQ(e.message, engine::Resources::Path("weapons.json") + ": field \"" + field +
                                     "\": expected the name of a sound in " + engine::Resources::Path("sounds.json") +
                                     ", got \"" + missing + "\"");
        }
    }
    engine::Debug::SetFatalThrows(false);
}

TEST(BrokenFiles, StopTheGameWithOneLineNamingFileAndField) {
    engine::testing::TempDir dir;
    const std::string oldRoot = engine::Resources::root();
    // Read before the root moves, because Shipped looks under whatever root is current.
    json doc = Shipped("levels.json");
    doc["levels"][9]["walkingEnemyMin"] = "low";
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // out and closed before anything reads it.
    std::ofstream(dir / "levels.json") << doc.dump();
    engine::Resources::SetRoot(dir.path().string());
    // Dropped after the root has moved, so Levels() has to read the damaged copy instead of
    // returning levels from an earlier load.
    GameConfig::Clear();
    engine::Debug::SetFatalThrows(true);
    try {
        GameConfig::Levels();
        ADD_FAILURE() << "a broken levels.json was accepted";
    } catch (const engine::FatalError& e) {
        EXPECT_NE(e.message.find("levels.json"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find("levels[9].walkingEnemyMin"), std::string::npos) << e.message;
    }
    engine::Debug::SetFatalThrows(false);
    // Puts the old root back and clears again, so later tests neither look in the temporary
    // directory nor see anything left from it.
    engine::Resources::SetRoot(oldRoot);
    GameConfig::Clear();
}

}  // namespace
}  // namespace game
