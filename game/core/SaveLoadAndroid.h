#pragma once
// The auto-save component on the game manager object.
#include "game/core/SaveLoad.h"

namespace game {

class SaveLoadAndroid final : public engine::ComponentOf<SaveLoadAndroid, SaveLoad> {};

}  // namespace game
