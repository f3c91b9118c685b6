#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/core/GameConfig.h"
#include "game/core/Level.h"
#include "game/services/GPGSIds.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;

json Shipped(const std::string& file) {
    std::ifstream in(engine::Resources::Path(file));
    return json::parse(in);
}

bool ArtExists(const std::string& spritePath) {
    return std::filesystem::exists(engine::Resources::Path(spritePath + ".svg"));
}

TEST(ShippedConfig, FifteenLevelsNamedForTheirLeaderboardsWithArtAndTitles) {
    std::vector<Level> levels;
    std::string error;
    ASSERT_TRUE(GameConfig::LevelsFromJson(Shipped("levels.json"), levels, error)) << error;
    ASSERT_EQ(levels.size(), 15u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        std::string snake = l.levelName;
        for (char& c : snake) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(std::string("leaderboard_") + snake, GPGSIds::leaderboards[i + 1]);
        EXPECT_EQ(l.bgSpriteName, snake);
        EXPECT_EQ(l.levelKey, snake);
        EXPECT_TRUE(ArtExists("art/levels/" + l.bgSpriteName)) << l.bgSpriteName;
        EXPECT_LT(l.walkingEnemyMax, l.flyingEnemyMin) << "walkers and flyers share a band on " << l.levelName;
    }
    // The first level is all plain chickens; the last brings every kind.
    const Level& first = levels[0];
    EXPECT_EQ(first.policeRatio + first.riotRatio + first.robotRatio + first.ninjaRatio + first.helicopterRatio +
                  first.rocketRatio + first.tankRatio + first.bunkerRatio,
              0);
    const Level& last = levels[14];
    for (int r : {last.basicRatio, last.policeRatio, last.riotRatio, last.robotRatio, last.ninjaRatio,
                  last.helicopterRatio, last.rocketRatio, last.tankRatio, last.bunkerRatio})
        EXPECT_GT(r, 0);
}

TEST(ShippedConfig, EightDistinctWeaponsAndTheScreenWipe) {
    std::vector<GameConfig::WeaponRecord> weapons;
    GameConfig::WeaponRecord wipe;
    std::string error;
    ASSERT_TRUE(GameConfig::WeaponsFromJson(Shipped("weapons.json"), weapons, wipe, error)) << error;
    const std::set<int> automatic{2, 4, 6, 7};
    std::set<int> ammo, damage, rpm;
    for (int i = 0; i < 8; ++i) {
        const auto& w = weapons[i];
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
    EXPECT_TRUE(wipe.isScreenWipe);
    EXPECT_EQ(wipe.sound, "screen_wipe");
    EXPECT_TRUE(ArtExists(wipe.sprite));
}

TEST(ShippedConfig, EnemyKindsLoadWithTheirArt) {
    std::vector<EnemyKindConfig> kinds;
    std::string error;
    const json doc = Shipped("enemies.json");
    ASSERT_TRUE(EnemyKindConfig::ListFromJson(doc, kinds, error)) << error;
    for (const json& r : doc["enemies"])
        for (const auto& frame : r["sprites"]["walk"]) EXPECT_TRUE(ArtExists(frame.get<std::string>())) << frame;
}

TEST(ShippedConfig, FifteenAchievementsWithDistinctTitlesAndIds) {
    std::vector<GameConfig::AchievementRecord> list;
    std::string error;
    ASSERT_TRUE(GameConfig::AchievementsFromJson(Shipped("achievements.json"), list, error)) << error;
    std::set<std::string> titles, ids;
    for (const auto& a : list) {
        titles.insert(a.title);
        ids.insert(a.googlePlayId);
    }
    EXPECT_EQ(titles.size(), 15u);
    EXPECT_EQ(ids.size(), 15u);
    EXPECT_EQ(list[0].title, "enemy_basic");
    EXPECT_EQ(list[14].title, "alien");
}

struct BrokenCase {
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
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevels,
    ::testing::Values(BrokenCase{"Fourteen", [](json& d) { d["levels"].erase(14); }, "exactly 15"},
                      BrokenCase{"EmptyBag",
                                 [](json& d) {
                                     for (auto& [k, v] : d["levels"][2].items())
                                         if (k.find("Ratio") != std::string::npos) v = 0;
                                 },
                                 "levels[2]"},
                      BrokenCase{"NegativeRatio", [](json& d) { d["levels"][1]["tankRatio"] = -1; },
                                 "levels[1].tankRatio"},
                      BrokenCase{"BandOffScreen", [](json& d) { d["levels"][4]["flyingEnemyMax"] = 1.5; },
                                 "levels[4].flyingEnemyMax"},
                      BrokenCase{"NoName", [](json& d) { d["levels"][0].erase("levelName"); },
                                 "levels[0].levelName"}),
    [](const auto& info) { return std::string(info.param.name); });

// Large ratios are each within bounds; their sum must neither overflow nor wrap to an "empty" bag.
TEST(LevelRatios, LargeRatiosThatSumPastTheIntRangeAreAccepted) {
    json doc = Levels();
    for (auto& [k, v] : doc["levels"][0].items())
        if (k.find("Ratio") != std::string::npos) v = 0;
    // 4 x 10^9 + 294967296 = 2^32: wrapped to 32 bits that is 0.
    for (const char* k : {"basicRatio", "policeRatio", "riotRatio", "robotRatio"}) doc["levels"][0][k] = 1000000000;
    doc["levels"][0]["ninjaRatio"] = 294967296;
    for (const char* k : {"basicRatio", "policeRatio", "riotRatio", "robotRatio", "ninjaRatio", "helicopterRatio",
                          "rocketRatio", "tankRatio", "bunkerRatio"})
        doc["levels"][1][k] = 1000000000;
    std::vector<Level> levels;
    std::string error;
    EXPECT_TRUE(GameConfig::LevelsFromJson(doc, levels, error)) << error;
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

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWeapons,
    ::testing::Values(BrokenCase{"DuplicateIndex", [](json& d) { d["weapons"][3]["index"] = 1; }, "weapons[3].index"},
                      BrokenCase{"IndexEight", [](json& d) { d["weapons"][7]["index"] = 8; }, "weapons[7].index"},
                      BrokenCase{"ZeroRpm", [](json& d) { d["weapons"][2]["rpm"] = 0; }, "weapons[2].rpm"},
                      BrokenCase{"NoAmmo", [](json& d) { d["weapons"][0]["maxAmmo"] = 0; }, "weapons[0].maxAmmo"},
                      BrokenCase{"NoWipe", [](json& d) { d.erase("screenWipe"); }, "screenWipe"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenAchievements, ZeroGoalAndUnknownIdAreRefused) {
    for (auto damage : std::vector<std::function<void(json&)>>{
             [](json& d) { d["achievements"][5]["goal"] = 0; },
             [](json& d) { d["achievements"][5]["googlePlayId"] = "achievement_nope"; }}) {
        json doc = Shipped("achievements.json");
        damage(doc);
        std::vector<GameConfig::AchievementRecord> list;
        std::string error;
        EXPECT_FALSE(GameConfig::AchievementsFromJson(doc, list, error));
        EXPECT_NE(error.find("achievements[5]"), std::string::npos) << error;
    }
}

TEST(BrokenFiles, StopTheGameWithOneLineNamingFileAndField) {
    engine::testing::TempDir dir;
    const std::string oldRoot = engine::Resources::root();
    json doc = Shipped("levels.json");
    doc["levels"][9]["walkingEnemyMin"] = "low";
    std::ofstream(dir / "levels.json") << doc.dump();
    engine::Resources::SetRoot(dir.path().string());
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
    engine::Resources::SetRoot(oldRoot);
    GameConfig::Clear();
}

}  // namespace
}  // namespace game
