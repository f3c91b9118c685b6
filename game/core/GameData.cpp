#include "game/core/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Achievement.h"
#include "game/core/AchievementLedger.h"
#include "game/core/GameManager.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Level 3 gives "Level3Score". These strings are the stored keys, so changing their form would
// orphan scores already saved.
std::string LevelKey(int level) { return "Level" + std::to_string(level) + "Score"; }
std::string AchievementKey(int index) { return "Achievement" + std::to_string(index); }

// Little-endian writer. The save layer always receives the full 256-byte block: the fields
// take 239 bytes and the rest is zero fill, reserved for later fields.
class ByteWriter final {
public:
    ByteWriter() { bytes_.reserve(GameData::kBufferSize); }
    void Int(std::int32_t v) {
        // The bits are copied to an unsigned type so that the shifts are plain bit moves for
        // negative values too. 258 is written as 2, 1, 0, 0, whatever the byte order of the
        // machine.
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Float(float f) {
        std::int32_t v;
        std::memcpy(&v, &f, 4);
        Int(v);
    }
    // Takes a single byte, so the fields after it are not aligned to four; the reader therefore
    // goes byte by byte.
    void Bool(bool b) { bytes_.push_back(b ? 1 : 0); }
    /// The written bytes followed by the zero fill.
    std::vector<std::uint8_t> Close() {
        // resize would also cut a longer block, so new fields must fit within kBufferSize.
        bytes_.resize(GameData::kBufferSize, 0);
        // Hands the storage over; the writer is spent after this call.
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads what ByteWriter wrote. The caller checks the length once up front.
class ByteReader final {
public:
    // Keeps a view, not a copy: the buffer must outlive the reader.
    explicit ByteReader(std::span<const std::uint8_t> b) : b_(b) {}
    std::int32_t Int() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b_[pos_ + i]) << (8 * i);
        pos_ += 4;
        std::int32_t v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    float Float() {
        std::int32_t v = Int();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    bool Bool() { return b_[pos_++] != 0; }
    void Skip(std::size_t n) { pos_ += n; }

private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

// Counts never wrap: a counter at the top of the range stays there rather than turning
// negative (which would read as "not achieved").
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An achievement's count as read from a save: it counts events, so it is never negative.
int StoredProgress(int value) { return std::max(value, 0); }

// Gives an empty span when there is no manager or ledger. Writing then stores zeroed records and
// reading skips them, so neither needs a check of its own.
std::span<Achievement* const> ManagerAchievements() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->achievementLedger) return {};
    return gm->achievementLedger->Records();
}

}  // namespace

bool GameData::OnlyGoesUp(std::string_view key) {
    // "Level<n>Score", "Achievement<n>" and "BonusScore", as LevelKey and AchievementKey write them.
    auto numbered = [&](std::string_view head, std::string_view tail) {
        if (key.size() <= head.size() + tail.size() || !key.starts_with(head) || !key.ends_with(tail)) return false;
        const std::string_view digits = key.substr(head.size(), key.size() - head.size() - tail.size());
        return digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return key == "BonusScore" || numbered("Level", "Score") || numbered("Achievement", "");
}

GameData GameData::InBufferMode() {
    GameData d;
    d.usePlayerPrefs = false;
    return d;
}

int GameData::GetLevelScore(int level) const {
    if (!ValidLevel(level)) return 0;
    return usePlayerPrefs ? PlayerPrefs::GetInt(LevelKey(level), 0) : levelScores[level];
}

// Overwrites the old score even with a lower one; keeping the best is up to the caller. An invalid
// level is ignored, which also guards the array subscript.
void GameData::SetLevelScore(int level, int score) {
    if (!ValidLevel(level)) return;
    if (usePlayerPrefs)
        PlayerPrefs::SetInt(LevelKey(level), score);
    else
        levelScores[level] = score;
}

namespace {
/// Volumes are kept in hundredths: steps up and back down come back to exactly where they began
/// (0 is silence, not a rounding error's worth of sound).
float VolumeOnGrid(float vol) { return std::round(std::clamp(vol, 0.0f, 1.0f) * 100.0f) / 100.0f; }
}  // namespace

float GameData::GetMusicVolume() const {
    return usePlayerPrefs ? PlayerPrefs::GetFloat("MusicVol", 1.0f) : settingMusicVol;
}

void GameData::SetMusicVolume(float vol) {
    vol = VolumeOnGrid(vol);
    if (usePlayerPrefs)
        PlayerPrefs::SetFloat("MusicVol", vol);
    else
        settingMusicVol = vol;
}

float GameData::GetSoundFXVolume() const {
    return usePlayerPrefs ? PlayerPrefs::GetFloat("SoundFXVol", 1.0f) : settingSoundFxVol;
}

void GameData::SetSoundFXVolume(float vol) {
    vol = VolumeOnGrid(vol);
    if (usePlayerPrefs)
        PlayerPrefs::SetFloat("SoundFXVol", vol);
    else
        settingSoundFxVol = vol;
}

float GameData::GetSensitivity() const {
    return usePlayerPrefs ? PlayerPrefs::GetFloat("Sensitivity", 3.0f) : settingSensitivity;
}

void GameData::SetSensitivity(float value) {
    value = std::clamp(value, 1.0f, 5.0f);
    if (usePlayerPrefs)
        PlayerPrefs::SetFloat("Sensitivity", value);
    else
        settingSensitivity = value;
}

GameManager::TargetingType GameData::GetTargetingType() const {
    using TT = GameManager::TargetingType;
    // Where the platform offers a choice, the stored one is in force; a choice never made, or
    // one this platform does not offer (no accelerometer for tilt), aims by touch.
    const GameManager* gm = GameManager::instance;
    if (!gm || gm->aiming.offered.size() < 2) return TT::Touch;
    const bool stored = usePlayerPrefs ? PlayerPrefs::HasKey("TargetingType") : true;
    if (!stored) return TT::Touch;
    const int choice = GetStoredTargetingType();
    for (TT offered : gm->aiming.offered)
        if (static_cast<int>(offered) == choice) return offered;
    return TT::Touch;
}

// Stores the number unchecked; GetTargetingType() filters it when it is read.
void GameData::SetTargetingType(int targetingType) {
    if (usePlayerPrefs)
        PlayerPrefs::SetInt("TargetingType", targetingType);
    else
        settingTargeting = static_cast<GameManager::TargetingType>(targetingType);
}

int GameData::GetStoredTargetingType() const {
    return usePlayerPrefs ? PlayerPrefs::GetInt("TargetingType", 0) : static_cast<int>(settingTargeting);
}

int GameData::GetBonusScore() const { return usePlayerPrefs ? PlayerPrefs::GetInt("BonusScore", 0) : bonusHighScore; }

void GameData::SetBonusScore(int score) {
    // Zero is accepted, so the score can be reset; a negative one leaves the old value in place.
    if (score < 0) return;
    if (usePlayerPrefs)
        PlayerPrefs::SetInt("BonusScore", score);
    else
        bonusHighScore = score;
}

// `progress` is an amount to add, not a new total: at 8 of 10, adding 3 gives 11 and marks it
// achieved. In buffer mode only the record changes, until WriteToBuffer saves it.
void GameData::SetAchievementProgress(Achievement& a, int progress) {
    a.progress = SaturatingAdd(a.progress, progress);
    a.achieved = a.progress >= a.goal;
    if (usePlayerPrefs) PlayerPrefs::SetInt(AchievementKey(a.index), a.progress);
}

void GameData::PopulateAchievementData(std::span<Achievement* const> achievements) {
    if (!usePlayerPrefs) return;
    const int n = std::min<int>(kStoredAchievements, static_cast<int>(achievements.size()));
    for (int i = 0; i < n; ++i) {
        Achievement* a = achievements[i];
        if (!a) continue;
        // A missing key counts as 0 and a negative value is raised to 0.
        const int p = StoredProgress(PlayerPrefs::GetInt(AchievementKey(i), 0));
        a->progress = p;
        a->achieved = p >= a->goal;
        // SetAchievementProgress builds its key from this index, so later changes go back to the
        // key just read.
        a->index = i;
    }
}

void GameData::PopulateAchievementData() { PopulateAchievementData(ManagerAchievements()); }

// Writes the members, not the PlayerPrefs values, so it belongs to buffer mode.
std::vector<std::uint8_t> GameData::WriteToBuffer(std::span<Achievement* const> achievements) const {
    ByteWriter w;
    w.Int(safetyCheck);
    w.Float(settingMusicVol);
    w.Float(settingSoundFxVol);
    w.Float(settingSensitivity);
    w.Int(static_cast<int>(settingTargeting));
    for (int s : levelScores) w.Int(s);
    for (int i = 0; i < kStoredAchievements; ++i) {
        // A missing record is written as zeros, still nine bytes (4 + 4 + 1), so the fields after
        // it keep their offsets.
        const Achievement* a = i < static_cast<int>(achievements.size()) ? achievements[i] : nullptr;
        w.Int(a ? a->goal : 0);
        w.Int(a ? a->progress : 0);
        w.Bool(a && a->achieved);
    }
    w.Int(bonusHighScore);
    // Twenty reserved bytes, matched by Skip(20) in ReadFromBuffer.
    for (int i = 0; i < 5; ++i) w.Int(0);
    return w.Close();
}

std::vector<std::uint8_t> GameData::WriteToBuffer() const { return WriteToBuffer(ManagerAchievements()); }

// Returns false before touching any member or record when the buffer is too short, so the current
// state survives.
bool GameData::ReadFromBuffer(std::span<const std::uint8_t> buffer, std::span<Achievement* const> achievements) {
    // A truncated buffer would make every read after its end a read of foreign memory.
    if (buffer.size() < kBufferReadSize) return false;
    ByteReader r(buffer);
    safetyCheck = r.Int();
    settingMusicVol = r.Float();
    settingSoundFxVol = r.Float();
    settingSensitivity = r.Float();
    settingTargeting = static_cast<GameManager::TargetingType>(r.Int());
    for (int& s : levelScores) s = r.Int();
    for (int i = 0; i < kStoredAchievements; ++i) {
        // All three values are read before the record is tested; skipping earlier would shift
        // every later field.
        const int goal = r.Int();
        const int progress = StoredProgress(r.Int());
        const bool achieved = r.Bool();
        if (i >= static_cast<int>(achievements.size()) || !achievements[i]) continue;
        achievements[i]->goal = goal;
        achievements[i]->progress = progress;
        achievements[i]->achieved = achieved;
    }
    bonusHighScore = r.Int();
    r.Skip(20);
    return true;
}

bool GameData::ReadFromBuffer(std::span<const std::uint8_t> buffer) {
    return ReadFromBuffer(buffer, ManagerAchievements());
}

}  // namespace game
