/*
 * Turns four JSON files (levels, weapons, achievements, platform) into checked records and copies
 * them onto the game's objects. Each file has one reader function, used in two ways: the FromJson
 * functions run it on a document in memory and hand back an error text, while the cached files run
 * it on first use and stop the game on a bad file. References handed out by the getters point into
 * that cache and last until Clear. The Check functions then compare the cached records with
 * languages, sounds and sprites, and the platform questions look up the chosen profile at each
 * call.
 */
#include "game/core/GameConfig.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/Clips.h"
#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/Achievement.h"
#include "game/core/GPGSIds.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Weapon.h"
#include "game/i18n/Lang.h"

namespace game {
namespace {

using engine::JsonReader;
using nlohmann::json;
using TargetingType = GameManager::TargetingType;

// Ranges the game plays with, wide around the shipped values.
// The spawn bag holds at most this many entries of one kind.
constexpr int kMaxRatio = 1000;
constexpr int kMaxAmmo = 5000;
// Each screen wipe must be used before a level can end on empty weapons.
constexpr int kMaxScreenWipes = 50;
// A hit scores min(200, damage); the toughest chicken takes 1500.
constexpr int kMaxDamage = 10000;
// One shot a frame is the most that can be fired; 6000 is 100 a second.
constexpr int kMaxRpm = 6000;
constexpr int kMaxGoal = 100000;

// The keys gameplay reports achievement progress under; a record under any other title could
// never be earned.
constexpr std::array<std::string_view, 15> kAchievementTitles{
    "enemy_basic",  "enemy_police",     "enemy_riot",   "enemy_robot", "enemy_ninja",
    "enemy_rocket", "enemy_helicopter", "enemy_bunker", "enemy_tank",  "level1",
    "all_levels",   "marksmen",         "bad",          "flame",       "alien"};

// The list and the value may differ in type. The achievement identifiers are plain character
// pointers, but the value sought is a std::string, so the texts are compared and not the
// addresses.
template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The separator goes in front of each name but the first, so two names a and b give "a, b".
std::string Listed(std::span<const std::string_view> names) {
    std::string out;
    for (std::string_view n : names) out += fmt::format("{}{}", out.empty() ? "" : ", ", n);
    return out;
}

// The height band [min, max] of a level, as fractions of the screen height.
void ReadBand(JsonReader& r, const char* minKey, const char* maxKey, float& min, float& max) {
    min = r.RequiredNumber(minKey, 0.0f, 1.0f);
    max = r.RequiredNumber(maxKey, 0.0f, 1.0f);
    // The order is compared only while the reader has no problem, so a missing number is not
    // reported a second time as a reversed band. Equal ends pass. A walking band of 0.6 to 0.4
    // fails on the max key, asking for a number from 0.6 (walkingEnemyMin) to 1.
    if (r.ok() && min > max) r.Fail(maxKey, fmt::format("a number from {} ({}) to 1", min, minKey));
}

// The ratio fields of a level record, in the order of Level's ratio members.
constexpr std::array<std::string_view, 9> kRatioKeys{"basicRatio",  "policeRatio", "riotRatio",
                                                     "robotRatio",  "ninjaRatio",  "helicopterRatio",
                                                     "rocketRatio", "tankRatio",   "bunkerRatio"};

void ReadLevel(JsonReader& r, Level& l) {
    // Paired with kRatioKeys by position: entry i here receives the value of key i there. A new
    // ratio must go into both at the same place, or values land in the wrong member.
    int* const ratios[] = {&l.basicRatio,      &l.policeRatio, &l.riotRatio, &l.robotRatio, &l.ninjaRatio,
                           &l.helicopterRatio, &l.rocketRatio, &l.tankRatio, &l.bunkerRatio};
    r.AllowOnly({"levelName", "bgSpriteName", "levelKey", "difficultyFactor", "locked", "walkingEnemyMin",
                 "walkingEnemyMax", "flyingEnemyMin", "flyingEnemyMax"},
                kRatioKeys);
    l.levelName = r.RequiredText("levelName");
    l.bgSpriteName = r.RequiredText("bgSpriteName");
    l.levelKey = r.RequiredText("levelKey");
    int total = 0;  // nine ratios of at most kMaxRatio each: no overflow
    for (std::size_t i = 0; i < kRatioKeys.size(); ++i) {
        *ratios[i] = r.Integer(kRatioKeys[i], *ratios[i], 0, kMaxRatio);
        // A ratio the file leaves out keeps the Level's own default, and that default counts
        // towards the total too.
        total += *ratios[i];
    }
    // The spawn bag is drawn from by index: an empty bag has nothing to draw.
    if (r.ok() && total == 0) r.Problem("", "expected at least one ratio above 0 (basicRatio ... bunkerRatio)");
    l.difficultyFactor = r.Number("difficultyFactor", l.difficultyFactor, 0.1f, 10.0f);
    l.locked = r.Flag("locked", l.locked);
    ReadBand(r, "walkingEnemyMin", "walkingEnemyMax", l.walkingEnemyMin, l.walkingEnemyMax);
    ReadBand(r, "flyingEnemyMin", "flyingEnemyMax", l.flyingEnemyMin, l.flyingEnemyMax);
}

void ReadLevels(JsonReader& root, std::vector<Level>& out) {
    root.AllowOnly({"levels"});
    // The score tables and leaderboards have one row per level.
    for (JsonReader& r : root.Objects("levels", GameManager::kLevelCount, GameManager::kLevelCount)) {
        // The record is filled in place, so the defaults of a fresh Level serve for the optional
        // fields. A failed record can stay behind half filled, but neither route that runs this
        // reader passes such a list on.
        out.emplace_back();
        ReadLevel(r, out.back());
    }
}

// Reads both kinds of record. A screen wipe has no index and may leave out damage and rpm, while
// an ordinary weapon must give all three, with damage and rpm at least 1.
void ReadWeapon(JsonReader& r, GameConfig::WeaponRecord& w, bool wipe) {
    static constexpr std::string_view index[] = {"index"};
    r.AllowOnly({"name", "maxAmmo", "damage", "rpm", "automatic", "lockedUntil", "sprite", "sound"},
                wipe ? std::span<const std::string_view>() : index);
    w.isScreenWipe = wipe;
    w.name = r.RequiredText("name");
    w.maxAmmo = r.RequiredInteger("maxAmmo", 1, wipe ? kMaxScreenWipes : kMaxAmmo);
    if (wipe) {
        // Zero is allowed here, as the fallback and as a written value.
        w.damage = r.Integer("damage", 0, 0, kMaxDamage);
        w.rpm = r.Integer("rpm", 0, 0, kMaxRpm);
    } else {
        w.index = r.RequiredInteger("index", 0, 7);
        w.damage = r.RequiredInteger("damage", 1, kMaxDamage);
        // Automatic fire waits 60 / rpm seconds between shots.
        w.rpm = r.RequiredInteger("rpm", 1, kMaxRpm);
    }
    w.automatic = r.Flag("automatic", false);
    w.lockedUntil = r.Integer("lockedUntil", 0, 0, GameManager::kLevelCount);
    w.sprite = r.RequiredText("sprite");
    w.sound = r.RequiredText("sound");
}

// The eight weapons ordered by their index, and the screen wipe kept apart because it has no index
// to be filed under.
struct WeaponsFile {
    std::vector<GameConfig::WeaponRecord> weapons;
    GameConfig::WeaponRecord wipe;
};

void ReadWeapons(JsonReader& root, WeaponsFile& out) {
    root.AllowOnly({"weapons", "screenWipe"});
    // All eight slots exist before the first record is read, so records may come in any order: one
    // with index 5 listed first goes straight to slot 5. Eight records with eight different
    // indexes leave no slot blank.
    out.weapons.assign(8, GameConfig::WeaponRecord{});
    std::array<bool, 8> seen{};
    for (JsonReader& r : root.Objects("weapons", 8, 8)) {
        GameConfig::WeaponRecord w;
        ReadWeapon(r, w, false);
        // Must come before the index is used as a slot, since a record with a problem may not hold
        // a usable one.
        if (!r.ok()) return;
        // Weapon names and buttons are found by index.
        const auto slot = static_cast<std::size_t>(w.index);
        if (seen[slot]) return r.Fail("index", "a whole number from 0 to 7 that no other weapon has");
        seen[slot] = true;
        out.weapons[slot] = w;
    }
    JsonReader wipe = root.RequiredObject("screenWipe");
    ReadWeapon(wipe, out.wipe, true);
}

// Accepts fifteen records with different titles and different identifiers. As there are also just
// fifteen of each to choose from, a file that passes uses every title and every identifier exactly
// once.
void ReadAchievements(JsonReader& root, std::vector<GameConfig::AchievementRecord>& out) {
    root.AllowOnly({"achievements"});
    // Their order is their storage index: the save keeps fifteen.
    for (JsonReader& r : root.Objects("achievements", 15, 15)) {
        r.AllowOnly({"title", "goal", "googlePlayId"});
        GameConfig::AchievementRecord a;
        a.title = r.RequiredText("title");
        a.goal = r.RequiredInteger("goal", 1, kMaxGoal);
        a.googlePlayId = r.RequiredText("googlePlayId");
        // Stops at the first problem, so a missing title is not reported again as an unknown one.
        if (!r.ok()) return;
        if (!Contains(kAchievementTitles, a.title))
            return r.Fail("title", "one of the keys the game reports under (" + Listed(kAchievementTitles) + ")");
        // Only accepted records are in the list, so of two records titled "level1" the later one
        // gets the blame.
        if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.title == a.title; }))
            return r.Fail("title", "a title that no other achievement has");
        if (!Contains(GPGSIds::achievementIds, a.googlePlayId))
            return r.Fail("googlePlayId", "one of the game's achievement identifiers (achievement_...)");
        if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.googlePlayId == a.googlePlayId; }))
            return r.Fail("googlePlayId", "an identifier that no other achievement has");
        out.push_back(a);
    }
}

// The match is exact, including upper and lower case. None has no name here, so a data file cannot
// offer it as a way to aim.
std::optional<TargetingType> TargetingByName(const std::string& name) {
    if (name == "Tilt") return TargetingType::Tilt;
    if (name == "Touch") return TargetingType::Touch;
    if (name == "LeftStick") return TargetingType::LeftStick;
    return std::nullopt;
}

// Each list holds one entry per profile, paired with the profile's name, so a lookup goes by name
// and not by position.
struct PlatformFile {
    std::string defaultProfile;
    std::vector<std::pair<std::string, std::vector<TargetingType>>> profiles;
    /// Each profile's "showMultiplayer" (false where the profile does not say).
    std::vector<std::pair<std::string, bool>> multiplayer;
    /// Each profile's "confirmQuit" (false where the profile does not say).
    std::vector<std::pair<std::string, bool>> confirmQuit;
    /// Each profile's "pointerIsMouse" (false where the profile does not say).
    std::vector<std::pair<std::string, bool>> pointerIsMouse;
};

// The profiles are read before the default, because the default is only valid as the name of one
// of them.
void ReadPlatform(JsonReader& root, PlatformFile& out) {
    root.AllowOnly({"defaultProfile", "profiles"});
    JsonReader profiles = root.RequiredObject("profiles");
    if (profiles.ok() && profiles.Keys().empty()) profiles.Fail("", "an object of named platform profiles");
    for (const std::string& name : profiles.Keys()) {
        JsonReader p = profiles.Object(name);
        p.AllowOnly({"targetingTypes", "showMultiplayer", "confirmQuit", "pointerIsMouse"});
        out.multiplayer.emplace_back(name, p.Flag("showMultiplayer", false));
        out.confirmQuit.emplace_back(name, p.Flag("confirmQuit", false));
        out.pointerIsMouse.emplace_back(name, p.Flag("pointerIsMouse", false));
        std::vector<TargetingType> types;
        // One to three entries: there are three types and none may repeat. A list of Touch and
        // Touch fails at its second entry.
        for (const std::string& t : p.Texts("targetingTypes", 1, 3)) {
            const auto type = TargetingByName(t);
            if (!type || Contains(types, *type))
                return p.Fail("targetingTypes", "a list of Touch, Tilt, LeftStick, each at most once");
            types.push_back(*type);
        }
        out.profiles.emplace_back(name, std::move(types));
    }
    out.defaultProfile = root.RequiredText("defaultProfile");
    // Checked only while all is well so far, so an earlier problem is not followed by a misleading
    // one about the default.
    if (root.ok() && !Contains(profiles.Keys(), out.defaultProfile))
        root.Fail("defaultProfile", "the name of one of the profiles");
}

// The targeting types of `profile` (empty: the file's default), or a problem naming the profile.
std::vector<TargetingType> Profile(const PlatformFile& file, const std::string& profile, std::string& error) {
    // The reference binds to one of two strings that outlive this call, so no name is copied.
    const std::string& name = profile.empty() ? file.defaultProfile : profile;
    for (const auto& [n, types] : file.profiles)
        if (n == name) return types;
    // Reached only when no profile matched. The error is not cleared on success, so callers must
    // pass in an empty one.
    error = fmt::format("field \"profiles.{}\": expected the profile of this build, got nothing", name);
    return {};
}

// One flag of `profile` (empty: the file's default), or a problem naming the profile.
bool ProfileFlag(const std::vector<std::pair<std::string, bool>>& flags, const PlatformFile& file,
                 const std::string& profile, std::string& error) {
    // Same choice of name as in Profile. A false result can mean either a flag that is off or an
    // unknown profile, and only the error text tells them apart.
    const std::string& name = profile.empty() ? file.defaultProfile : profile;
    for (const auto& [n, on] : flags)
        if (n == name) return on;
    error = fmt::format("field \"profiles.{}\": expected the profile of this build, got nothing", name);
    return false;
}

// Whether `profile` (empty: the file's default) shows the two-player match, or a problem naming it.
bool ProfileShowsMultiplayer(const PlatformFile& file, const std::string& profile, std::string& error) {
    return ProfileFlag(file.multiplayer, file, profile, error);
}

// A parser of a whole document run on a document in memory: the value, or false with `error`.
template <class T>
bool FromJson(const json& doc, void (*read)(JsonReader&, T&), T& out, std::string& error) {
    // An empty error is the sign of success throughout, so a text left over from an earlier call
    // would make a good document fail.
    error.clear();
    T value{};
    JsonReader root(doc, "", error);
    // Skipped if the reader already has a problem with the document as a whole.
    if (error.empty()) read(root, value);
    // On failure the caller gets a default value in place of a half-read one, and whatever it held
    // before is gone either way.
    out = error.empty() ? std::move(value) : T{};
    return error.empty();
}

// One data file, read on first use and kept; a missing or damaged file stops the game.
template <class T>
class CachedFile final {
public:
    using Read = void (*)(JsonReader&, T&);
    // Only stores the name and the function. Nothing is read while the program's static objects
    // are being built.
    CachedFile(const char* file, Read read) : file_(file), read_(read) {}
    const T& Get() {
        if (!value_) {
            // Built apart and moved into the cache once the read has returned, so the cache never
            // holds a partly read file.
            T value{};
            engine::DataFile::ReadOrDie(file_, [&](JsonReader& root) { read_(root, value); });
            value_ = std::move(value);
        }
        return *value_;
    }
    // Ends every reference Get has handed out. The next Get reads the file again.
    void Clear() { value_.reset(); }

private:
    const char* file_;
    Read read_;
    std::optional<T> value_;
};

// The name of the profile to use; empty means the file's own default. It lies outside the cached
// file, so a change takes effect at the next question without reading the file again.
std::string platformProfile;

CachedFile<std::vector<Level>> levelsFile("levels.json", ReadLevels);
CachedFile<WeaponsFile> weaponsFile("weapons.json", ReadWeapons);
CachedFile<std::vector<GameConfig::AchievementRecord>> achievementsFile("achievements.json", ReadAchievements);
CachedFile<PlatformFile> platformFile("platform.json", ReadPlatform);

}  // namespace

bool GameConfig::LevelsFromJson(const json& doc, std::vector<Level>& out, std::string& error) {
    return FromJson(doc, ReadLevels, out, error);
}

bool GameConfig::WeaponsFromJson(const json& doc, std::vector<WeaponRecord>& weapons, WeaponRecord& screenWipe,
                                 std::string& error) {
    WeaponsFile file;
    const bool ok = FromJson(doc, ReadWeapons, file, error);
    // After a failure this is an empty list, not eight blank weapons, because FromJson has reset
    // the whole value.
    weapons = std::move(file.weapons);
    screenWipe = file.wipe;
    return ok;
}

bool GameConfig::AchievementsFromJson(const json& doc, std::vector<AchievementRecord>& out, std::string& error) {
    return FromJson(doc, ReadAchievements, out, error);
}

bool GameConfig::TargetingFromJson(const json& doc, const std::string& profile, std::vector<TargetingType>& out,
                                   std::string& error) {
    PlatformFile file;
    out.clear();
    if (!FromJson(doc, ReadPlatform, file, error)) return false;
    // A sound document can still fail here, when it has no profile of the wanted name.
    out = Profile(file, profile, error);
    return error.empty();
}

const std::vector<Level>& GameConfig::Levels() { return levelsFile.Get(); }

const std::vector<GameConfig::WeaponRecord>& GameConfig::Weapons() { return weaponsFile.Get().weapons; }

const GameConfig::WeaponRecord& GameConfig::ScreenWipe() { return weaponsFile.Get().wipe; }

const std::vector<GameConfig::AchievementRecord>& GameConfig::Achievements() { return achievementsFile.Get(); }

// Works on its own copy of the profile's list, so removing Tilt leaves the cached file as it was
// read.
std::vector<TargetingType> GameConfig::OfferedTargetingTypes() {
    std::string error;
    std::vector<TargetingType> types = Profile(platformFile.Get(), platformProfile, error);
    if (!error.empty()) engine::Debug::Fatal(fmt::format("{}: {}", engine::Resources::Path("platform.json"), error));
    // Tilt aiming needs something to tilt: without an accelerometer it is not offered.
    if (!engine::Input::hasAccelerometer()) std::erase(types, TargetingType::Tilt);
    // May be empty: a profile that offers Tilt alone has nothing left without an accelerometer.
    return types;
}

bool GameConfig::MultiplayerFromJson(const json& doc, const std::string& profile, bool& out, std::string& error) {
    // Set first, so a document that cannot be read also leaves the answer at false.
    out = false;
    PlatformFile file;
    if (!FromJson(doc, ReadPlatform, file, error)) return false;
    out = ProfileShowsMultiplayer(file, profile, error);
    return error.empty();
}

bool GameConfig::ShowMultiplayer() {
    std::string error;
    const bool show = ProfileShowsMultiplayer(platformFile.Get(), platformProfile, error);
    if (!error.empty()) engine::Debug::Fatal(fmt::format("{}: {}", engine::Resources::Path("platform.json"), error));
    return show;
}

bool GameConfig::ConfirmQuit() {
    std::string error;
    const PlatformFile& file = platformFile.Get();
    const bool ask = ProfileFlag(file.confirmQuit, file, platformProfile, error);
    // An unknown profile is fatal here, so it is never mistaken for a plain no.
    if (!error.empty()) engine::Debug::Fatal(fmt::format("{}: {}", engine::Resources::Path("platform.json"), error));
    return ask;
}

bool GameConfig::PointerIsMouse() {
    std::string error;
    const PlatformFile& file = platformFile.Get();
    const bool mouse = ProfileFlag(file.pointerIsMouse, file, platformProfile, error);
    if (!error.empty()) engine::Debug::Fatal(fmt::format("{}: {}", engine::Resources::Path("platform.json"), error));
    return mouse;
}

// The name is not checked here. One that the file lacks comes to light at the first question about
// the platform.
void GameConfig::SetPlatformProfile(std::string profile) { platformProfile = std::move(profile); }

// Drops all four files but keeps the chosen profile. No reference from Levels, Weapons, ScreenWipe
// or Achievements may be used past this call.
void GameConfig::Clear() {
    levelsFile.Clear();
    weaponsFile.Clear();
    achievementsFile.Clear();
    platformFile.Clear();
}

// The identifier doubles as the language key of the achievement's name, so each one must have a
// text in the given languages.
void GameConfig::CheckAchievementNames(const Lang& lang) {
    const auto& list = Achievements();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!lang.hasString(list[i].googlePlayId))
            engine::Debug::Fatal(fmt::format(
                "{}: field \"achievements[{}].googlePlayId\": expected an achievement whose name is in {}, got \"{}\"",
                engine::Resources::Path("achievements.json"), i, engine::Resources::Path("languages.xml"),
                list[i].googlePlayId));
}

// The caller supplies the test for a sound's existence, so this check needs no loaded clips of its
// own.
void GameConfig::CheckWeaponSounds(const std::function<bool(std::string_view)>& soundExists) {
    const auto& list = Weapons();
    auto check = [&](const WeaponRecord& w, const std::string& field) {
        if (!soundExists(w.sound))
            engine::Debug::Fatal(fmt::format("{}: field \"{}.sound\": expected the name of a sound in {}, got \"{}\"",
                                             engine::Resources::Path("weapons.json"), field,
                                             engine::Resources::Path("sounds.json"), w.sound));
    };
    // The list is ordered by weapon index, so weapons[3] in a message means the weapon whose index
    // is 3, wherever its record stands in the file.
    for (std::size_t i = 0; i < list.size(); ++i) check(list[i], fmt::format("weapons[{}]", i));
    check(ScreenWipe(), "screenWipe");
}

// Where a level's background is looked up (the level and the level select draw it from there).
constexpr const char* kBackgroundFolder = "Images/Levels/";

// Weapon sprites are looked up under the name as written, while level backgrounds get the folder
// put in front. The message shows the bare name, which is what stands in the data file.
void GameConfig::CheckSprites() {
    auto check = [](const char* file, const std::string& field, const std::string& sprite, const char* folder = "") {
        if (std::string why = engine::SpriteLibrary::Problem(folder + sprite); !why.empty())
            engine::Debug::Fatal(fmt::format("{}: field \"{}\": expected a sprite, got \"{}\" ({})",
                                             engine::Resources::Path(file), field, sprite, why));
    };
    const auto& weapons = Weapons();
    for (std::size_t i = 0; i < weapons.size(); ++i)
        check("weapons.json", fmt::format("weapons[{}].sprite", i), weapons[i].sprite);
    check("weapons.json", "screenWipe.sprite", ScreenWipe().sprite);
    const auto& levels = Levels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        check("levels.json", fmt::format("levels[{}].bgSpriteName", i), levels[i].bgSpriteName, kBackgroundFolder);
}

// The sprite and the sound are looked up by name at this point, so both libraries must be ready
// before it is called. The record's name is not carried over.
void GameConfig::Apply(const WeaponRecord& record, Weapon& weapon) {
    weapon.maxAmmo = record.maxAmmo;
    weapon.weaponImage = engine::SpriteLibrary::Load(record.sprite);
    weapon.isScreenWipe = record.isScreenWipe;
    weapon.damage = record.damage;
    weapon.rpm = record.rpm;
    weapon.index = record.index;
    weapon.lockedUntil = record.lockedUntil;
    weapon.sound = engine::Clips::Find(record.sound);
    weapon.automatic = record.automatic;
}

// Copies just the fields ReadLevel fills and leaves the rest of the target alone. A field added to
// the reader needs a line here too, or it never reaches the level in play.
void GameConfig::Apply(const Level& v, Level& l) {
    l.levelName = v.levelName;
    l.bgSpriteName = v.bgSpriteName;
    l.levelKey = v.levelKey;
    l.basicRatio = v.basicRatio;
    l.policeRatio = v.policeRatio;
    l.riotRatio = v.riotRatio;
    l.robotRatio = v.robotRatio;
    l.ninjaRatio = v.ninjaRatio;
    l.helicopterRatio = v.helicopterRatio;
    l.rocketRatio = v.rocketRatio;
    l.tankRatio = v.tankRatio;
    l.bunkerRatio = v.bunkerRatio;
    l.difficultyFactor = v.difficultyFactor;
    l.locked = v.locked;
    l.walkingEnemyMin = v.walkingEnemyMin;
    l.walkingEnemyMax = v.walkingEnemyMax;
    l.flyingEnemyMin = v.flyingEnemyMin;
    l.flyingEnemyMax = v.flyingEnemyMax;
}

// Sets what the data file defines and leaves progress, achieved, reported and index as they are.
void GameConfig::Apply(const AchievementRecord& record, Achievement& a) {
    a.title = record.title;
    a.goal = record.goal;
    a.googlePlayId = record.googlePlayId;
    // The same identifier again, this time as the language key that CheckAchievementNames looks
    // for.
    a.nameKey = record.googlePlayId;
}

}  // namespace game
