// The string table: the device language at start-up, the languages panel's choice later.
#include "engine/core/Debug.h"
#include "game/LaunchOptions.h"
#include "game/core/GameManager.h"
#include "game/i18n/Lang.h"

namespace game {

void GameManager::InitLanguage() {
    const std::string device = Lang::LanguageForLocale(Lang::DeviceLocale(), defaultLanguage);
    currentLang = device;
    LanguageManager = std::make_shared<Lang>(languageFilename, device);
    // A language asked for on the command line wins over the device's (English if unknown).
    if (const std::string& chosen = LaunchOptions::current().language; !chosen.empty() && chosen != device)
        ChangeLanguage(chosen);
    if (engine::Debug::isDevelopmentBuild()) {
        std::string sample;
        for (const char* key : {"main_play", "main_settings", "level_start", "loading"})
            sample += fmt::format(" {}=\"{}\"", key, LanguageManager->getString(key));
        engine::Debug::DevLog(fmt::format("Language {} loaded ({} texts):{}", currentLang,
                                          LanguageManager->Strings.size(), sample));
    }
}

void GameManager::ChangeLanguage(const std::string& newLanguage) {
    if (!LanguageManager) LanguageManager = std::make_shared<Lang>(languageFilename, defaultLanguage);
    if (LanguageManager->setLanguage(languageFilename, newLanguage)) {
        currentLang = newLanguage;
        return;
    }
    engine::Debug::DevLog("Language doesn't exist, reverting to default language (" + defaultLanguage + ")");
    currentLang = defaultLanguage;
    LanguageManager->setLanguage(languageFilename, defaultLanguage);
}

std::string GameManager::GetString(const std::string& key) const {
    return LanguageManager ? LanguageManager->getString(key) : std::string(Lang::kMissing);
}

}  // namespace game
