/*
 * Formats a score for display, with the language's separator between groups of three digits.
 */
#include "game/level/LevelText.h"

#include "game/i18n/Translate.h"

namespace game::level {

std::string Points(int points) {
    constexpr const char* kKey = "level_result_thousands";
    std::string separator = Translate(kKey);
    if (separator == kKey || separator == "####")
        separator.clear();  // no language, or one without the key: no grouping
    // Widened before negating, because the lowest int has no positive int counterpart.
    const std::string digits = std::to_string(points < 0 ? -static_cast<long long>(points) : points);
    std::string out = points < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 16157, three digits remain at i = 2, so the separator follows "16".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace game::level
