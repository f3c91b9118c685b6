#include "game/core/LanguageChoice.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/LaunchOptions.h"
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

}  // namespace

bool LanguageChoice::Apply(const std::string& language) {
    if (!table_) table_ = std::make_shared<Lang>(kFile, kDefault);
    if (table_->setLanguage(kFile, language)) {
        current_ = language;
        return true;
    }
    engine::Debug::DevLog("Language doesn't exist, reverting to default language (" + kDefault + ")");
    current_ = kDefault;
    table_->setLanguage(kFile, kDefault);
    return false;
}

void LanguageChoice::Init() {
    const std::string device = Lang::LanguageForLocale(Lang::DeviceLocale(), kDefault);
    current_ = device;
    table_ = std::make_shared<Lang>(kFile, device);
    // The player's own choice from an earlier run wins over the device's.
    if (const std::string stored = StoredLanguage(); !stored.empty() && stored != device) Apply(stored);
    // A language asked for on the command line wins over both (English if unknown), for this run only.
    if (const std::string& chosen = LaunchOptions::current().language; !chosen.empty() && chosen != current_)
        Apply(chosen);
    if (engine::Debug::isDevelopmentBuild()) {
        std::string sample;
        for (const char* key : {"main_play", "main_settings", "level_start", "loading"})
            sample += fmt::format(" {}=\"{}\"", key, table_->getString(key));
        engine::Debug::DevLog(
            fmt::format("Language {} loaded ({} texts):{}", current_, table_->Strings.size(), sample));
    }
}

bool LanguageChoice::Change(const std::string& language) {
    if (!Apply(language)) return false;
    const int index = StorableIndex(language);
    if (index < 0) return false;
    engine::PlayerPrefs::SetInt(kStoredLanguageKey, index);
    return true;
}

std::string LanguageChoice::GetString(const std::string& key) const {
    return table_ ? table_->getString(key) : std::string(Lang::kMissing);
}

}  // namespace game
