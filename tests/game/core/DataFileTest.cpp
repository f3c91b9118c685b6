// Every data file, damaged the way files get damaged: each is read by its own loader and stops
// the game with one line that names the file by its path and the field, in the same words.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/setup/EngineSetup.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/core/GameConfig.h"
#include "game/play/LevelTuning.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;

// One row of the table below: which file to damage, how, and the message that must come out. The
// damage returns text rather than a document, so a row can also produce something that is not JSON
// at all.
struct DamagedFile {
    const char* name;
    // Used three times: to find the shipped file, to name the damaged copy, and to pick the loader
    // in Load, so it must match one of the names listed there exactly.
    const char* file;
    // The damaged file's text, made from the shipped document.
    std::function<std::string(json)> damage;
    // The line after "<path to the file>: "; "..." at its end lets the rest be anything.
    std::string line;
};

// Makes a damage that puts a value at a JSON pointer, such as "/levels/2/tankRatio". A member that
// does not exist yet is created, which is how the misspelt-field rows add a stray field beside the
// correct one. In a pointer "~1" stands for a slash inside a key, so "/aliases/Images~1Levels~1"
// reaches the key "Images/Levels/".
auto Set(const char* pointer, json value) {
    // The document is taken by value, so the change stays in this copy. The pointer text is
    // captured as a plain char pointer and must outlive the lambda, which string literals do.
    return [pointer, value](json doc) {
        doc[json::json_pointer(pointer)] = value;
        return doc.dump(2);
    };
}
// Makes a damage that removes one member of an object.
auto Erase(const char* pointer) {
    return [pointer](json doc) {
        const json::json_pointer p(pointer);
        // Splits the pointer, since a member is erased through its parent: for
        // "/levels/0/levelKey" the parent is "/levels/0" and the key is "levelKey". Erasing by key
        // works on objects only; a pointer ending in a list position would throw.
        doc[p.parent_pointer()].erase(p.back());
        return doc.dump(2);
    };
}
// Ignores the shipped document and replaces the whole file. This is needed for damage a json value
// could never dump, such as a trailing comma or the number 1e999.
auto Text(const char* text) {
    return [text](const json&) { return std::string(text); };
}

// Reads the file the way the game does at start-up.
void Load(const std::string& file) {
    // Both are cleared before each load, so nothing read earlier can stand in for the file under
    // test.
    GameConfig::Clear();
    engine::SpriteLibrary::Clear();
    // Each name leads to the loader that owns the file; note that "levels.json" and "level.json"
    // are different files. A name matching no line loads nothing, which the tests report as a
    // damaged or missing file being accepted, so a new data file needs a line here.
    if (file == "levels.json") GameConfig::Levels();
    if (file == "weapons.json") GameConfig::Weapons();
    if (file == "achievements.json") GameConfig::Achievements();
    if (file == "platform.json") GameConfig::OfferedTargetingTypes();
    if (file == "enemies.json") EnemyKindConfig::LoadAllOrDie();
    if (file == "level.json") LevelTuning::LoadOrDie();
    if (file == "sprites.json") engine::SpriteLibrary::LoadAliases();
    if (file == "input.json") engine::LoadInputBindings();
    // The one loader that is handed a full path; the others are called without one and depend on
    // the resource root the test has set.
    if (file == "sounds.json") engine::AudioLibrary().LoadOrFatal(engine::Resources::Path(file));
}

// Holds the temporary directory for the damaged copy and undoes the process-wide changes of each
// test.
class DamagedFiles : public ::testing::TestWithParam<DamagedFile> {
protected:
    engine::testing::TempDir dir;
    // Initialised when the fixture is constructed, before the test body moves the root, so it
    // holds the root to go back to.
    const std::string shippedRoot = engine::Resources::root();
    // GoogleTest runs this after the body even when an assertion in it failed, so the root and the
    // fatal switch do not leak into other tests.
    void TearDown() override {
        engine::Debug::SetFatalThrows(false);
        engine::Resources::SetRoot(shippedRoot);
        GameConfig::Clear();
        engine::SpriteLibrary::Clear();
    }
};

TEST_P(DamagedFiles, StopTheGameWithOneLineNamingTheFileAndTheField) {
    const DamagedFile& c = GetParam();
    // Opened while the root still points at the shipped files; after SetRoot below the same call
    // would resolve to the damaged copy.
    std::ifstream shipped(engine::Resources::Path(c.file));
    // The output stream is a temporary that closes at the end of the statement, so the complete
    // file is on disk before Load reads it.
    std::ofstream(dir / c.file) << c.damage(json::parse(shipped));
    engine::Resources::SetRoot(dir.path().string());
    // Makes a fatal error arrive as an engine::FatalError the test can catch, so its message can
    // be compared.
    engine::Debug::SetFatalThrows(true);
    // Stays in place if the loader raises no fatal error, so the comparison below fails and says
    // plainly that the file was accepted.
    std::string message = "(accepted)";
    try {
        Load(c.file);
    } catch (const engine::FatalError& e) {
        message = e.message;
    }
    std::string expected = (dir / c.file).string() + ": " + c.line;
    // Drops the three dots and cuts the message to the same length, so only the beginning is
    // compared. A line ending in "one of levelName, ..." thus checks the text up to "levelName, "
    // and leaves the rest of the field list free to change.
    if (expected.ends_with("...")) {
        expected.resize(expected.size() - 3);
        // The smaller of the two lengths is used because resize would otherwise pad a short
        // message with null characters.
        message.resize(std::min(message.size(), expected.size()));
    }
    EXPECT_EQ(message, expected);
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// Values are quoted in the messages as they stand in the file. The rows with 1e39 use a number
// larger than a float can hold but fine for a double, so the range has to be checked before any
// narrowing. 1e999 is too large even for a double and is already refused by the parser, which is
// why that message names no field. Pointers and messages both count from zero: changing
// "/enemies/3/speed" must be reported as enemies[3].speed. Changing a range or a wording in a
// loader means changing its row here as well.
INSTANTIATE_TEST_SUITE_P(
    EveryFile, DamagedFiles,
    ::testing::Values(
        DamagedFile{"LevelsMisspeltField", "levels.json", Set("/levels/3/levelname", "x"),
                    "field \"levels[3].levelname\": unknown field; expected one of levelName, ..."},
        DamagedFile{"LevelsRatioPastTheSpawnBag", "levels.json", Set("/levels/2/tankRatio", 5000),
                    "field \"levels[2].tankRatio\": expected a whole number from 0 to 1000, got 5000"},
        DamagedFile{"LevelsBandAsText", "levels.json", Set("/levels/9/walkingEnemyMin", "low"),
                    "field \"levels[9].walkingEnemyMin\": expected a number from 0 to 1, got \"low\""},
        DamagedFile{"LevelsNoTitleKey", "levels.json", Erase("/levels/0/levelKey"),
                    "field \"levels[0].levelKey\": expected a non-empty text, got nothing"},
        DamagedFile{"WeaponsScreenWipesThatNeverRunOut", "weapons.json", Set("/screenWipe/maxAmmo", 1000000000),
                    "field \"screenWipe.maxAmmo\": expected a whole number from 1 to 50, got 1000000000"},
        DamagedFile{"WeaponsAmmoPastAFloat", "weapons.json", Set("/weapons/4/maxAmmo", 1e39),
                    "field \"weapons[4].maxAmmo\": expected a whole number from 1 to 5000, got 1e+39"},
        DamagedFile{"WeaponsMisspeltField", "weapons.json", Set("/weapons/1/damge", 10),
                    "field \"weapons[1].damge\": unknown field; expected one of name, ..."},
        DamagedFile{"AchievementsIdTwice", "achievements.json",
                    Set("/achievements/4/googlePlayId", "achievement_the_poacher"),
                    "field \"achievements[4].googlePlayId\": expected an identifier that no other achievement has, "
                    "got \"achievement_the_poacher\""},
        DamagedFile{"AchievementsGoalAsText", "achievements.json", Set("/achievements/0/goal", "50"),
                    "field \"achievements[0].goal\": expected a whole number from 1 to 100000, got \"50\""},
        DamagedFile{
            "PlatformUnknownAiming", "platform.json", Set("/profiles/desktop/targetingTypes/1", "Mind"),
            "field \"profiles.desktop.targetingTypes\": expected a list of Touch, Tilt, LeftStick, each at most "
            "once, got [\"Tilt\",\"Mind\",\"LeftStick\"]"},
        DamagedFile{"PlatformDefaultNamesNoProfile", "platform.json", Set("/defaultProfile", "console"),
                    "field \"defaultProfile\": expected the name of one of the profiles, got \"console\""},
        DamagedFile{"EnemiesColliderWiderThanAFloat", "enemies.json", Set("/enemies/0/colliderScale", {1e39, 1}),
                    "field \"enemies[0].colliderScale\": expected a list of 2 numbers, each from 0.05 to 4, got "
                    "[1e+39,1]"},
        DamagedFile{"EnemiesSpeedPastAnyPlay", "enemies.json", Set("/enemies/3/speed", 1e300),
                    "field \"enemies[3].speed\": expected a number from 0 to 50, got 1e+300"},
        DamagedFile{"EnemiesGravityThatNeverLands", "enemies.json", Set("/enemies/5/gravity", 1e38),
                    "field \"enemies[5].gravity\": expected a number from -10 to 10, got 1e+38"},
        DamagedFile{"EnemiesFliesAsText", "enemies.json", Set("/enemies/6/flies", "yes"),
                    "field \"enemies[6].flies\": expected true or false, got \"yes\""},
        DamagedFile{"LevelRefillThatNeverComes", "level.json", Set("/spawn/refillEvery", 0),
                    "field \"spawn.refillEvery\": expected a number from 0.1 to 60, got 0"},
        DamagedFile{"LevelCrateShareAboveTheWhole", "level.json", Set("/crate/whenAmmoBelow", 2),
                    "field \"crate.whenAmmoBelow\": expected a number from 0 to 1, got 2"},
        DamagedFile{"EnemiesArmouredAsText", "enemies.json", Set("/enemies/2/armoured", "yes"),
                    "field \"enemies[2].armoured\": expected true or false, got \"yes\""},
        DamagedFile{"PlatformPointerAsNumber", "platform.json", Set("/profiles/desktop/pointerIsMouse", 1),
                    "field \"profiles.desktop.pointerIsMouse\": expected true or false, got 1"},
        DamagedFile{"LevelViewTooSmall", "level.json", Set("/world/orthographicSize", 0.5),
                    "field \"world.orthographicSize\": expected a number from 3 to 8, got 0.5"},
        DamagedFile{"LevelMisspeltSection", "level.json", Set("/wrold", json::object()),
                    "field \"wrold\": unknown field; expected one of spawn, touch, score, crate, world"},
        DamagedFile{"LevelSectionAsNumber", "level.json", Set("/spawn", 3),
                    "field \"spawn\": expected an object, got 3"},
        DamagedFile{"LevelNotJson", "level.json", Text("{\"spawn\": {\"enemyCount\": 0,}}"),
                    "not valid JSON (parse error at line 1, column 28: syntax error while parsing object key - "
                    "unexpected '}'; expected string literal)"},
        DamagedFile{"SpritesAliasAsNumber", "sprites.json", Set("/aliases/Images~1Levels~1", 3),
                    "field \"aliases.Images/Levels/\": expected a non-empty text, got 3"},
        DamagedFile{"SpritesWithoutAliases", "sprites.json", Text("{}"),
                    "field \"aliases\": expected an object, got nothing"},
        DamagedFile{"SpritesAList", "sprites.json", Text("[]"), "expected an object at the top, got []"},
        DamagedFile{"InputMisspeltField", "input.json", Set("/players/1/joystickMap/0/deadzone", 0.2),
                    "field \"players[1].joystickMap[0].deadzone\": unknown field; expected one of action, ..."},
        DamagedFile{"InputKeyThatIsNoKey", "input.json", Set("/players/0/keyboardMap/0/key", "Spacebar"),
                    "field \"players[0].keyboardMap[0].key\": expected a key name such as \"Space\", \"A\", "
                    "\"LeftControl\", got \"Spacebar\""},
        DamagedFile{"InputThresholdOfZero", "input.json", Set("/buttonThreshold", 0),
                    "field \"buttonThreshold\": expected a number above 0 and at most 1, got 0"},
        DamagedFile{"SoundsPeakAboveFullScale", "sounds.json", Set("/loudness/truePeak", 3),
                    "field \"loudness.truePeak\": expected a number from -20 to 0, got 3"},
        DamagedFile{"SoundsNumberBeyondAnyRange", "sounds.json", Text("{\"clips\": {}, \"mix\": 1e999}"),
                    "not valid JSON (number overflow parsing '1e999')"}),
    [](const auto& test) { return std::string(test.param.name); });

// Does not use the fixture above, so it saves and restores the shared state itself.
TEST(DataFiles, AMissingFileIsOneLineNamingIt) {
    engine::testing::TempDir dir;
    const std::string shippedRoot = engine::Resources::root();
    // Nothing is written to the new directory, so each file looked up under this root is missing.
    engine::Resources::SetRoot(dir.path().string());
    engine::Debug::SetFatalThrows(true);
    // Four files read by four different classes, which must all report a missing file in the same
    // words.
    for (const char* file : {"levels.json", "enemies.json", "level.json", "sprites.json"}) {
        try {
            Load(file);
            ADD_FAILURE() << file << " was not missed";
        } catch (const engine::FatalError& e) {
            // Compares the whole message, so the path must be the root joined with the file name
            // and nothing may follow the reason.
            EXPECT_EQ(e.message, (dir / file).string() + ": cannot be read (missing or not permitted)");
        }
    }
    // Reached even when a file was not missed, because ADD_FAILURE records the failure and lets
    // the loop go on.
    engine::Debug::SetFatalThrows(false);
    engine::Resources::SetRoot(shippedRoot);
    GameConfig::Clear();
    engine::SpriteLibrary::Clear();
}

}  // namespace
}  // namespace game
