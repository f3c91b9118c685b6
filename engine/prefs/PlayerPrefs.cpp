/*
 * Holds a pointer to the store in use and falls back to a function-local store, built on first
 * use.
 */
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

PreferencesStore* current = nullptr;

PreferencesStore& MemoryStore() {
    static PreferencesStore store;
    return store;
}

}  // namespace

void PlayerPrefs::Use(PreferencesStore* store) { current = store; }

PreferencesStore& PlayerPrefs::Current() { return current ? *current : MemoryStore(); }

}  // namespace engine
