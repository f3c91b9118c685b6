#pragma once
// The twin of SaveLoadAndroid for platforms that keep no separate save layer.
#include "game/core/SaveLoad.h"

namespace game {

class SaveLoadPlayerPrefs final : public engine::ComponentOf<SaveLoadPlayerPrefs, SaveLoad> {};

}  // namespace game
