#pragma once
// Static access to the preferences store the app has opened, so game code can read and
// write settings without carrying the store around. Until the app calls Use(), and after
// Use(nullptr), values go to a built-in store that lives in memory only (tests, tools).
#include <string>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

class PlayerPrefs final {
public:
    PlayerPrefs() = delete;

    /// Borrows `store` (may be null: back to the in-memory store); it must outlive its use here.
    static void Use(PreferencesStore* store);
    /// The store every call below goes to.
    static PreferencesStore& Current();

    static int GetInt(const std::string& key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static void SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { Current().SetFloat(key, value); }
    static bool HasKey(const std::string& key) { return Current().HasKey(key); }
    static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    /// False when nothing reached the disk (in-memory store, or a disk error, which is logged).
    static bool Save() { return Current().Save(); }
};

}  // namespace engine
