#include "game/core/SettingsDraft.h"

#include <cmath>

#include "game/core/GameData.h"

namespace game {

void SettingsDraft::ApplyTo(GameData& data) const {
    data.SetMusicVolume(values_.musicVolume);
    data.SetSoundFXVolume(values_.soundFxVolume);
    // The slider value sits between whole steps while it moves; a conversion of a NaN or a
    // huge value would be undefined, so those count as the first choice.
    const float t = std::trunc(values_.targeting);
    data.SetTargetingType(std::isfinite(t) && std::fabs(t) < 1e9f ? static_cast<int>(t) : 0);
    data.SetSensitivity(values_.crosshairsSensitivity);
}

bool SettingsDraft::ApplyPending(GameData& data) {
    if (!pending_) return false;
    pending_ = false;
    ApplyTo(data);
    return true;
}

}  // namespace game
