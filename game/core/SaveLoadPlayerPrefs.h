#pragma once
// The twin of SaveLoadAndroid for platforms that keep no separate save layer.
#include "engine/core/Component.h"

namespace game {

class SaveLoadPlayerPrefs final : public engine::ComponentOf<SaveLoadPlayerPrefs> {
public:
    bool isAutoSave = false;
    bool saveUIVisible = false;
    bool saveBroken = false;

    bool PerformAutoSave();
};

}  // namespace game
