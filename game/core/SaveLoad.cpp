/*
 * Flushes the preferences store on request and returns the store's result; the log lines ignore
 * that result.
 */
#include "game/core/SaveLoad.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

bool SaveLoad::PerformAutoSave() {
    engine::Debug::DevLog("Saving PlayerPrefs...");
    const bool saved = engine::PlayerPrefs::Save();
    engine::Debug::DevLog("Saved PlayerPrefs");
    return saved;
}

}  // namespace game
