#pragma once
// The settings the settings screen has changed but not yet stored: the screen proposes them as
// it closes, and they are written into the store once it is ready (at once, or after a load).
// Also remembers which row the settings screen should highlight when it next opens.
namespace game {

class GameData;

struct SettingsValues {
    float musicVolume = 1.0f;
    float soundFxVolume = 1.0f;
    float crosshairsSensitivity = 3.0f;
    /// The targeting slider's value; truncated to an integer when applied.
    float targeting = 0.0f;
};

class SettingsDraft {
public:
    /// The screen's values, to be applied.
    void Propose(const SettingsValues& values) {
        values_ = values;
        pending_ = true;
    }
    bool Pending() const { return pending_; }
    const SettingsValues& Values() const { return values_; }

    /// Writes the draft into `data` (pending or not).
    void ApplyTo(GameData& data) const;
    /// Writes a pending draft into `data` and clears it; false when none was pending.
    bool ApplyPending(GameData& data);

    /// Set by a page of the settings (Controls, Display & Access) as it goes back: the row of its
    /// button, which the settings screen highlights as it opens.
    void SetOpenRow(int row) { openRow_ = row; }
    /// The row to open on, once (then `fallback` again, the music row).
    int TakeOpenRow(int fallback) {
        const int row = openRow_;
        openRow_ = fallback;
        return row;
    }

private:
    SettingsValues values_;
    bool pending_ = false;
    int openRow_ = 0;
};

}  // namespace game
