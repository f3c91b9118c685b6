#pragma once
// Everything that outlives a run: the four player settings, the best score of each level,
// the bonus game's high score and the progress of each achievement.
//
// Two storage modes. In preferences mode (the mode a new object is in, and the one the game
// runs in) every getter and setter goes straight to the preferences store under fixed keys.
// In buffer mode the object's own fields hold the values, and the whole object travels as
// one 256-byte save buffer (WriteToBuffer / ReadFromBuffer).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/core/ControlTypes.h"

namespace game {

class Achievement;

class GameData final {
public:
    /// Every valid save buffer starts with this word; anything else is refused by the manager.
    static constexpr int kSafetyCheck = 351673;
    static constexpr int kLevelCount = 15;
    static constexpr int kStoredAchievements = 15;
    /// Size of a written buffer, and the bytes a reader needs (everything after is ignored).
    static constexpr std::size_t kBufferSize = 256;
    static constexpr std::size_t kBufferReadSize = 239;

    GameData() = default;
    /// The stored keys that hold progress (level scores, the bonus game's best, achievement
    /// counts): they only ever go up in the store, whichever copy of the game saves last.
    /// Everything else (settings) is last-write-wins.
    static bool OnlyGoesUp(std::string_view key);
    /// Buffer mode, for a save layer that keeps the whole object as one buffer.
    static GameData InBufferMode();
    bool usesPlayerPrefs() const { return usePlayerPrefs; }

    // Level scores: numbers outside 0..14 read as 0 and are never written.
    int GetLevelScore(int level) const;
    void SetLevelScore(int level, int score);

    // Settings: volumes are clamped to [0, 1], sensitivity to [1, 5] when written.
    float GetMusicVolume() const;
    void SetMusicVolume(float vol);
    float GetSoundFXVolume() const;
    void SetSoundFXVolume(float vol);
    float GetSensitivity() const;
    void SetSensitivity(float value);
    /// The targeting in force for single play: the stored choice where the running game offers
    /// more than Touch and offers that choice; Touch otherwise (and before any choice).
    TargetingType GetTargetingType() const;
    void SetTargetingType(int targetingType);
    /// The stored choice itself (the settings screen shows it; 0 when never written).
    int GetStoredTargetingType() const;

    /// A negative score is ignored.
    int GetBonusScore() const;
    void SetBonusScore(int score);

    /// Adds `progress` events to `a`, updates `achieved`, and stores the new count.
    void SetAchievementProgress(Achievement& a, int progress);
    /// Fills records 0..14 from the store (progress, achieved, index). Preferences mode only.
    void PopulateAchievementData(std::span<Achievement* const> achievements);
    /// The same for the achievement controller's records on the game manager.
    void PopulateAchievementData();

    /// The 256-byte save buffer of this object and the given records (missing records write zeros).
    std::vector<std::uint8_t> WriteToBuffer(std::span<Achievement* const> achievements) const;
    std::vector<std::uint8_t> WriteToBuffer() const;
    /// Reads a save buffer. A buffer shorter than 239 bytes is refused (false) and nothing
    /// changes; the safety word is not checked here (the game manager does that).
    bool ReadFromBuffer(std::span<const std::uint8_t> buffer, std::span<Achievement* const> achievements);
    bool ReadFromBuffer(std::span<const std::uint8_t> buffer);

    // Buffer-mode fields (in preferences mode the store is used instead).
    float settingMusicVol = 1.0f;
    float settingSoundFxVol = 1.0f;
    float settingSensitivity = 3.0f;
    int safetyCheck = kSafetyCheck;
    std::array<int, kLevelCount> levelScores{};
    int bonusHighScore = 0;
    TargetingType settingTargeting = TargetingType::Tilt;

private:
    static bool ValidLevel(int level) { return level >= 0 && level < kLevelCount; }
    bool usePlayerPrefs = true;
};

}  // namespace game
