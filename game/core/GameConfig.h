#pragma once
// The game's configuration files in resources/: the fifteen levels, the weapons, the
// achievements and the platform profile. Each is read through engine::DataFile: every value is
// checked against a range the game can play with, unknown fields are refused, and a missing or
// broken file stops the game with one line naming the file and the field.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/ControlTypes.h"

namespace game {

class Level;
class Weapon;
class Achievement;
class Lang;

class GameConfig final {
public:
    /// One weapon's values from weapons.json (sprite and sound by resource name).
    struct WeaponRecord {
        int index = 0;
        std::string name;
        int maxAmmo = 0;
        int damage = 0;
        int rpm = 0;
        bool automatic = false;
        bool isScreenWipe = false;
        int lockedUntil = 0;
        std::string sprite;
        std::string sound;
    };
    struct AchievementRecord {
        std::string title;
        int goal = 1;
        std::string googlePlayId;
    };

    // Parsers of a whole document: true, or false with `error` as
    // "field "<path>": expected <what>, got <value>" (the loaders put the file's path in front).
    static bool LevelsFromJson(const nlohmann::json& doc, std::vector<Level>& out, std::string& error);
    static bool WeaponsFromJson(const nlohmann::json& doc, std::vector<WeaponRecord>& weapons, WeaponRecord& screenWipe,
                                std::string& error);
    static bool AchievementsFromJson(const nlohmann::json& doc, std::vector<AchievementRecord>& out,
                                     std::string& error);
    static bool TargetingFromJson(const nlohmann::json& doc, const std::string& profile,
                                  std::vector<TargetingType>& out, std::string& error);
    /// The profile's "showMultiplayer" (false when the profile does not say).
    static bool MultiplayerFromJson(const nlohmann::json& doc, const std::string& profile, bool& out,
                                    std::string& error);

    // Loaders over resources/ (cached after the first load); a broken file is fatal.
    static const std::vector<Level>& Levels();
    /// The eight weapons, by index 0..7.
    static const std::vector<WeaponRecord>& Weapons();
    static const WeaponRecord& ScreenWipe();
    static const std::vector<AchievementRecord>& Achievements();
    /// Targeting types this platform offers (platform.json, profile from SetPlatformProfile),
    /// in the order the settings screen shows them; Tilt only on a device with an accelerometer.
    static std::vector<TargetingType> OfferedTargetingTypes();
    /// Whether the main menu offers the two-player match on this platform (platform.json).
    static bool ShowMultiplayer();
    /// Whether leaving the game from the main menu asks first (platform.json "confirmQuit"):
    /// a desktop's Escape also means "back", a phone has no such key.
    static bool ConfirmQuit();
    /// Whether the pointer that aims is a mouse (platform.json "pointerIsMouse"): the aiming
    /// choice that follows it is named after it.
    static bool PointerIsMouse();
    /// "phone" or "desktop"; empty: the file's default profile.
    static void SetPlatformProfile(std::string profile);
    /// Forgets the cached files (after the resources folder changed; tests).
    static void Clear();
    /// Every achievement's name is in the string table `lang`; else the game stops with one line
    /// naming achievements.json and the field (checked at start-up, with the language file read).
    static void CheckAchievementNames(const Lang& lang);
    /// Stops the game when a weapon names a firing sound the sound set does not have (the
    /// weapon would fire in silence).
    static void CheckWeaponSounds(const std::function<bool(std::string_view)>& soundExists);
    /// Every weapon's sprite and every level's background names a usable SVG; the first that
    /// does not stops the game with one line naming the file and field.
    static void CheckSprites();

    /// Fills a weapon record from its values, with its sprite and sound looked up.
    static void Apply(const WeaponRecord& record, Weapon& weapon);
    /// Copies a level's values into a record.
    static void Apply(const Level& values, Level& level);
    static void Apply(const AchievementRecord& record, Achievement& achievement);
};

}  // namespace game
