// The string table: the player's stored choice, else the device language, at start-up; the
// languages panel's choice later, which is kept for the next start.
#include <array>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/LaunchOptions.h"
#include "game/core/GameManager.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/i18n/Lang.h"

namespace game {
namespace {

/// The choice is stored as a number: its place in this list, which therefore never reorders.
constexpr const char* kStoredLanguageKey = "Language";
constexpr std::array<const char*, 7> kStorableLanguages{"English", "French",     "German", "Spanish",
                                                        "Italian", "Portuguese", "Dutch"};

int StorableIndex(const std::string& language) {
    for (std::size_t i = 0; i < kStorableLanguages.size(); ++i)
        if (language == kStorableLanguages[i]) return static_cast<int>(i);
    return -1;
}

/// The language the player chose in an earlier run, or "" when none (or an unknown one) is stored.
std::string StoredLanguage() {
    if (!engine::PlayerPrefs::HasKey(kStoredLanguageKey)) return {};
    const int i = engine::PlayerPrefs::GetInt(kStoredLanguageKey, -1);
    return i >= 0 && i < static_cast<int>(kStorableLanguages.size()) ? kStorableLanguages[static_cast<std::size_t>(i)]
                                                                     : std::string();
}

/// Loads `language` into the manager's table, English when the file lacks it; true on success.
bool Apply(GameManager& gm, const std::string& language) {
    if (!gm.LanguageManager) gm.LanguageManager = std::make_shared<Lang>(gm.languageFilename, gm.defaultLanguage);
    if (gm.LanguageManager->setLanguage(gm.languageFilename, language)) {
        gm.currentLang = language;
        return true;
    }
    engine::Debug::DevLog("Language doesn't exist, reverting to default language (" + gm.defaultLanguage + ")");
    gm.currentLang = gm.defaultLanguage;
    gm.LanguageManager->setLanguage(gm.languageFilename, gm.defaultLanguage);
    return false;
}

}  // namespace

void GameManager::InitLanguage() {
    const std::string device = Lang::LanguageForLocale(Lang::DeviceLocale(), defaultLanguage);
    currentLang = device;
    LanguageManager = std::make_shared<Lang>(languageFilename, device);
    // The player's own choice from an earlier run wins over the device's.
    if (const std::string stored = StoredLanguage(); !stored.empty() && stored != device) Apply(*this, stored);
    // A language asked for on the command line wins over both (English if unknown), for this run only.
    if (const std::string& chosen = LaunchOptions::current().language; !chosen.empty() && chosen != currentLang)
        Apply(*this, chosen);
    if (engine::Debug::isDevelopmentBuild()) {
        std::string sample;
        for (const char* key : {"main_play", "main_settings", "level_start", "loading"})
            sample += fmt::format(" {}=\"{}\"", key, LanguageManager->getString(key));
        engine::Debug::DevLog(
            fmt::format("Language {} loaded ({} texts):{}", currentLang, LanguageManager->Strings.size(), sample));
    }
}

void GameManager::ChangeLanguage(const std::string& newLanguage) {
    if (!Apply(*this, newLanguage)) return;
    const int index = StorableIndex(newLanguage);
    if (index < 0) return;
    engine::PlayerPrefs::SetInt(kStoredLanguageKey, index);
    // On disk now: a choice made just before the game is closed must survive a crash as well.
    if (saveLoad) saveLoad->PerformAutoSave();
}

std::string GameManager::GetString(const std::string& key) const {
    return LanguageManager ? LanguageManager->getString(key) : std::string(Lang::kMissing);
}

}  // namespace game
