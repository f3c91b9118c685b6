#pragma once
// The string table in use and the language it is in. At start-up: the player's stored choice,
// else the device's language, and a language asked for on the command line over both for its
// run; later the languages panel's choice, which is stored for the next start.
#include <memory>
#include <string>

namespace game {

class Lang;

class LanguageChoice {
public:
    static inline const std::string kFile = "languages";
    static inline const std::string kDefault = "English";

    /// Loads the start-up language.
    void Init();
    /// Switches to `language` (English when the file lacks it) and stores the choice; whether a
    /// choice was stored (the save should then go to disk).
    bool Change(const std::string& language);
    /// The language in use ("" before Init).
    const std::string& current() const { return current_; }
    /// The text for `key` in the language in use ("####" when missing).
    std::string GetString(const std::string& key) const;

private:
    /// Loads `language`, English when the file lacks it; true on success.
    bool Apply(const std::string& language);

    std::shared_ptr<Lang> table_;
    std::string current_;
};

}  // namespace game
