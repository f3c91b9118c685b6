#pragma once
// The auto-save component on the game manager object. The name is the save layer's on phones;
// on this desktop build it flushes the preferences store (SQLite in the user's data folder).
#include "game/core/SaveLoad.h"

namespace game {

class SaveLoadAndroid final : public engine::ComponentOf<SaveLoadAndroid, SaveLoad> {};

}  // namespace game
