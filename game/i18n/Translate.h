#pragma once
// How any screen shows a language key in the current language, without knowing who holds the
// language: the game manager registers itself as the text source while it runs.
#include <string>

namespace game {

/// Whatever holds the current language's string table.
class TextSource {
public:
    virtual ~TextSource() = default;
    /// The current language's text for `key`.
    virtual std::string GetString(const std::string& key) const = 0;

protected:
    TextSource() = default;
    TextSource(const TextSource&) = default;
    TextSource& operator=(const TextSource&) = default;
};

/// Makes `source` the one Translate reads; nullptr for none.
void SetTextSource(const TextSource* source);
/// Forgets `source` when it is the current one, so an owner leaving late never clears its successor.
void ClearTextSource(const TextSource* source);

/// The current language's text for `key`. With no text source the key itself: visible on
/// screen, searchable in the language file, never blank.
std::string Translate(const std::string& key);

}  // namespace game
