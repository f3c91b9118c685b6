#pragma once
// What the two save components share: the flags the main menu reads and the auto-save that
// writes the preferences store to disk.
#include "engine/core/Component.h"

namespace game {

class SaveLoad : public engine::Component {
public:
    /// Set by the main menu when single play is chosen.
    bool isAutoSave = false;
    /// While true the main menu shows its save overlay.
    bool saveUIVisible = false;
    bool saveBroken = false;

    /// Writes the preferences store to permanent storage; false when nothing reached the disk.
    bool PerformAutoSave();
};

}  // namespace game
