#pragma once
// The string table of one language, read from the language file: one element per language
// under the root, one element per string under it with the key in its "name" attribute.
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class Lang final {
public:
    /// Texts shown for a key the table lacks.
    static constexpr const char* kMissing = "####";

    /// Loads `language` from the resource file `filename` (".xml" appended).
    Lang(const std::string& filename, const std::string& language);

    /// Replaces the table with the texts of `language`; false (and an empty table) when the
    /// file has no such language. A missing or broken file stops the game with one message.
    bool setLanguage(const std::string& filename, const std::string& language);
    struct ParseResult {
        /// One line naming `source` and what is wrong; empty when the file is whole.
        std::string error;
        /// The file has an element for the language asked for.
        bool found = false;
    };
    /// Reads the texts of `language` from the contents of a language file into `out` (emptied
    /// first). Never throws and never stops the game: the caller decides what an error means.
    static ParseResult Parse(std::string_view xml, const std::string& source, const std::string& language,
                             std::unordered_map<std::string, std::string>& out);

    /// The text for `name`, or "####".
    std::string getString(const std::string& name) const;
    bool hasString(const std::string& name) const { return Strings.count(name) != 0; }

    /// Language name for a device locale ("it_IT.UTF-8" -> "Italian"); `fallback` otherwise.
    static std::string LanguageForLocale(const std::string& locale, const std::string& fallback);
    /// The device's locale from LC_ALL, LC_MESSAGES, LANG (first one set and not empty).
    static std::string DeviceLocale();

    std::unordered_map<std::string, std::string> Strings;
};

}  // namespace game
