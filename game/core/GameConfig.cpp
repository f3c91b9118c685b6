#include "game/core/GameConfig.h"

#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/Clips.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/Level.h"
#include "game/core/Weapon.h"
#include "game/services/Achievement.h"
#include "game/services/GPGSIds.h"

namespace game {
namespace {

using nlohmann::json;

// Small field readers: each either fills `out` or names the field in `error`.
struct Reader {
    const json& r;
    std::string where;
    std::string& error;

    bool Fail(const char* key, const char* expected) {
        error = fmt::format("{}.{}: expected {}", where, key, expected);
        return false;
    }
    bool Str(const char* key, std::string& out, bool required = true) {
        if (!r.contains(key)) return required ? Fail(key, "a text") : true;
        if (!r[key].is_string() || r[key].get<std::string>().empty()) return Fail(key, "a non-empty text");
        out = r[key].get<std::string>();
        return true;
    }
    bool Int(const char* key, int& out, int min, bool required = true) {
        if (!r.contains(key)) return required ? Fail(key, "a whole number") : true;
        if (!r[key].is_number_integer() || r[key].get<long long>() < min || r[key].get<long long>() > 1000000000)
            return Fail(key, min > 0 ? "a whole number above 0" : "a whole number, 0 or more");
        out = r[key].get<int>();
        return true;
    }
    bool Fraction(const char* key, float& out) {
        if (!r.contains(key) || !r[key].is_number()) return Fail(key, "a fraction of the screen height, 0 to 1");
        const double v = r[key].get<double>();
        if (!std::isfinite(v) || v < 0 || v > 1) return Fail(key, "a fraction of the screen height, 0 to 1");
        out = static_cast<float>(v);
        return true;
    }
    bool Num(const char* key, float& out, bool required = true) {
        if (!r.contains(key)) return required ? Fail(key, "a number") : true;
        if (!r[key].is_number() || !std::isfinite(r[key].get<double>())) return Fail(key, "a number");
        out = r[key].get<float>();
        return true;
    }
    bool Bool(const char* key, bool& out, bool required = true) {
        if (!r.contains(key)) return required ? Fail(key, "true or false") : true;
        if (!r[key].is_boolean()) return Fail(key, "true or false");
        out = r[key].get<bool>();
        return true;
    }
};

bool ReadLevel(const json& r, const std::string& where, Level& l, std::string& error) {
    if (!r.is_object()) {
        error = where + ": expected an object of level values";
        return false;
    }
    Reader rd{r, where, error};
    const std::array<std::pair<const char*, int*>, 9> ratios{{{"basicRatio", &l.basicRatio},
                                                              {"policeRatio", &l.policeRatio},
                                                              {"riotRatio", &l.riotRatio},
                                                              {"robotRatio", &l.robotRatio},
                                                              {"ninjaRatio", &l.ninjaRatio},
                                                              {"helicopterRatio", &l.helicopterRatio},
                                                              {"rocketRatio", &l.rocketRatio},
                                                              {"tankRatio", &l.tankRatio},
                                                              {"bunkerRatio", &l.bunkerRatio}}};
    if (!rd.Str("levelName", l.levelName) || !rd.Str("bgSpriteName", l.bgSpriteName) ||
        !rd.Str("levelKey", l.levelKey))
        return false;
    // Nine ratios of up to 10^9 each do not fit an int together.
    long long total = 0;
    for (auto [key, field] : ratios) {
        if (!rd.Int(key, *field, 0, false)) return false;
        total += *field;
    }
    // The spawn bag is drawn from by index: an empty bag has nothing to draw.
    if (total <= 0) {
        error = where + ": expected at least one ratio above 0 (basicRatio ... bunkerRatio)";
        return false;
    }
    if (!rd.Num("difficultyFactor", l.difficultyFactor, false) || !rd.Bool("locked", l.locked, false) ||
        !rd.Fraction("walkingEnemyMin", l.walkingEnemyMin) || !rd.Fraction("walkingEnemyMax", l.walkingEnemyMax) ||
        !rd.Fraction("flyingEnemyMin", l.flyingEnemyMin) || !rd.Fraction("flyingEnemyMax", l.flyingEnemyMax))
        return false;
    if (l.walkingEnemyMin > l.walkingEnemyMax) return rd.Fail("walkingEnemyMax", "a value not below walkingEnemyMin");
    if (l.flyingEnemyMin > l.flyingEnemyMax) return rd.Fail("flyingEnemyMax", "a value not below flyingEnemyMin");
    return true;
}

bool ReadWeapon(const json& r, const std::string& where, GameConfig::WeaponRecord& w, bool wipe, std::string& error) {
    if (!r.is_object()) {
        error = where + ": expected an object of weapon values";
        return false;
    }
    Reader rd{r, where, error};
    w.isScreenWipe = wipe;
    if (!rd.Str("name", w.name) || !rd.Int("maxAmmo", w.maxAmmo, 1) || !rd.Str("sprite", w.sprite) ||
        !rd.Str("sound", w.sound) || !rd.Int("lockedUntil", w.lockedUntil, 0, false) ||
        !rd.Bool("automatic", w.automatic, false))
        return false;
    if (wipe) return rd.Int("damage", w.damage, 0, false) && rd.Int("rpm", w.rpm, 0, false);
    // Automatic fire waits 60 / rpm seconds between shots.
    return rd.Int("index", w.index, 0) && rd.Int("damage", w.damage, 1) && rd.Int("rpm", w.rpm, 1);
}

std::optional<GameManager::TargetingType> TargetingByName(const std::string& name) {
    using T = GameManager::TargetingType;
    if (name == "Tilt") return T::Tilt;
    if (name == "Touch") return T::Touch;
    if (name == "LeftStick") return T::LeftStick;
    return std::nullopt;
}

std::string platformProfile;

[[noreturn]] void Die(const std::string& file, const std::string& error) {
    engine::Debug::Fatal(fmt::format("{}: {}", engine::Resources::Path(file), error));
}

struct Cache {
    std::optional<std::vector<Level>> levels;
    std::optional<std::vector<GameConfig::WeaponRecord>> weapons;
    GameConfig::WeaponRecord wipe;
    std::optional<std::vector<GameConfig::AchievementRecord>> achievements;
};
Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

bool GameConfig::LevelsFromJson(const json& doc, std::vector<Level>& out, std::string& error) {
    out.clear();
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = "levels: expected a list of level records";
        return false;
    }
    const json& list = doc["levels"];
    // The score tables and leaderboards have one row per level.
    if (list.size() != static_cast<std::size_t>(GameManager::kLevelCount)) {
        error = fmt::format("levels: expected exactly {} level records, found {}", GameManager::kLevelCount,
                            list.size());
        return false;
    }
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.emplace_back();
        if (!ReadLevel(list[i], fmt::format("levels[{}]", i), out.back(), error)) return false;
    }
    return true;
}

bool GameConfig::WeaponsFromJson(const json& doc, std::vector<WeaponRecord>& weapons, WeaponRecord& screenWipe,
                                 std::string& error) {
    weapons.assign(8, WeaponRecord{});
    if (!doc.is_object() || !doc.contains("weapons") || !doc["weapons"].is_array() || doc["weapons"].size() != 8) {
        error = "weapons: expected a list of the eight weapons";
        return false;
    }
    std::array<bool, 8> seen{};
    for (std::size_t i = 0; i < 8; ++i) {
        WeaponRecord w;
        const std::string where = fmt::format("weapons[{}]", i);
        if (!ReadWeapon(doc["weapons"][i], where, w, false, error)) return false;
        // Weapon names and buttons are found by index.
        if (w.index > 7 || seen[w.index]) {
            error = where + ".index: expected a number 0 to 7 that no other weapon has";
            return false;
        }
        seen[w.index] = true;
        weapons[w.index] = w;
    }
    if (!doc.contains("screenWipe")) {
        error = "screenWipe: expected the screen-wipe record";
        return false;
    }
    return ReadWeapon(doc["screenWipe"], "screenWipe", screenWipe, true, error);
}

bool GameConfig::AchievementsFromJson(const json& doc, std::vector<AchievementRecord>& out, std::string& error) {
    out.clear();
    if (!doc.is_object() || !doc.contains("achievements") || !doc["achievements"].is_array() ||
        doc["achievements"].size() != 15) {
        error = "achievements: expected a list of the fifteen achievements (their order is their storage index)";
        return false;
    }
    for (std::size_t i = 0; i < 15; ++i) {
        const json& r = doc["achievements"][i];
        const std::string where = fmt::format("achievements[{}]", i);
        if (!r.is_object()) {
            error = where + ": expected an object";
            return false;
        }
        AchievementRecord a;
        Reader rd{r, where, error};
        if (!rd.Str("title", a.title) || !rd.Int("goal", a.goal, 1) || !rd.Str("googlePlayId", a.googlePlayId))
            return false;
        bool known = false;
        for (const char* id : GPGSIds::achievementIds) known = known || a.googlePlayId == id;
        if (!known) return rd.Fail("googlePlayId", "one of the game's achievement identifiers (achievement_...)");
        out.push_back(a);
    }
    return true;
}

bool GameConfig::TargetingFromJson(const json& doc, const std::string& profile,
                                   std::vector<GameManager::TargetingType>& out, std::string& error) {
    out.clear();
    if (!doc.is_object() || !doc.contains("profiles") || !doc["profiles"].is_object()) {
        error = "profiles: expected an object of platform profiles";
        return false;
    }
    std::string name = profile;
    if (name.empty()) {
        if (!doc.contains("defaultProfile") || !doc["defaultProfile"].is_string()) {
            error = "defaultProfile: expected the name of a profile";
            return false;
        }
        name = doc["defaultProfile"].get<std::string>();
    }
    if (!doc["profiles"].contains(name)) {
        error = fmt::format("profiles.{}: missing", name);
        return false;
    }
    const json& p = doc["profiles"][name];
    const std::string where = "profiles." + name + ".targetingTypes";
    if (!p.is_object() || !p.contains("targetingTypes") || !p["targetingTypes"].is_array() ||
        p["targetingTypes"].empty()) {
        error = where + ": expected a non-empty list of Touch, Tilt, LeftStick";
        return false;
    }
    for (const json& t : p["targetingTypes"]) {
        auto type = t.is_string() ? TargetingByName(t.get<std::string>()) : std::nullopt;
        if (!type) {
            error = where + ": expected only Touch, Tilt, LeftStick";
            return false;
        }
        out.push_back(*type);
    }
    return true;
}

bool GameConfig::MultiplayerFromJson(const json& doc, const std::string& profile, bool& out, std::string& error) {
    out = false;
    // The profile itself is checked with its targeting types; only the flag is read here.
    std::vector<GameManager::TargetingType> types;
    if (!TargetingFromJson(doc, profile, types, error)) return false;
    const std::string name = profile.empty() ? doc["defaultProfile"].get<std::string>() : profile;
    const json& p = doc["profiles"][name];
    if (!p.contains("showMultiplayer")) return true;
    if (!p["showMultiplayer"].is_boolean()) {
        error = "profiles." + name + ".showMultiplayer: expected true or false";
        return false;
    }
    out = p["showMultiplayer"].get<bool>();
    return true;
}

const std::vector<Level>& GameConfig::Levels() {
    auto& c = cache();
    if (!c.levels) {
        std::vector<Level> levels;
        std::string error;
        if (!LevelsFromJson(engine::Resources::LoadJsonOrDie("levels.json"), levels, error))
            Die("levels.json", error);
        c.levels = std::move(levels);
    }
    return *c.levels;
}

const std::vector<GameConfig::WeaponRecord>& GameConfig::Weapons() {
    auto& c = cache();
    if (!c.weapons) {
        std::vector<WeaponRecord> weapons;
        std::string error;
        if (!WeaponsFromJson(engine::Resources::LoadJsonOrDie("weapons.json"), weapons, c.wipe, error))
            Die("weapons.json", error);
        c.weapons = std::move(weapons);
    }
    return *c.weapons;
}

const GameConfig::WeaponRecord& GameConfig::ScreenWipe() {
    Weapons();
    return cache().wipe;
}

const std::vector<GameConfig::AchievementRecord>& GameConfig::Achievements() {
    auto& c = cache();
    if (!c.achievements) {
        std::vector<AchievementRecord> list;
        std::string error;
        if (!AchievementsFromJson(engine::Resources::LoadJsonOrDie("achievements.json"), list, error))
            Die("achievements.json", error);
        c.achievements = std::move(list);
    }
    return *c.achievements;
}

std::vector<GameManager::TargetingType> GameConfig::OfferedTargetingTypes() {
    std::vector<GameManager::TargetingType> types;
    std::string error;
    if (!TargetingFromJson(engine::Resources::LoadJsonOrDie("platform.json"), platformProfile, types, error))
        Die("platform.json", error);
    // Tilt aiming needs something to tilt: without an accelerometer it is not offered.
    if (!engine::Input::hasAccelerometer())
        std::erase(types, GameManager::TargetingType::Tilt);
    return types;
}

bool GameConfig::ShowMultiplayer() {
    bool show = false;
    std::string error;
    if (!MultiplayerFromJson(engine::Resources::LoadJsonOrDie("platform.json"), platformProfile, show, error))
        Die("platform.json", error);
    return show;
}

void GameConfig::SetPlatformProfile(std::string profile) { platformProfile = std::move(profile); }

void GameConfig::Clear() { cache() = Cache{}; }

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

void GameConfig::Apply(const AchievementRecord& record, Achievement& a) {
    a.title = record.title;
    a.goal = record.goal;
    a.googlePlayId = record.googlePlayId;
    a.nameKey = record.googlePlayId;
}

}  // namespace game
