#include "game/level/LevelText.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/i18n/Translate.h"

namespace game::level {

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetLabel(engine::Text* label, std::string text, engine::Color color) {
    if (!label) return;
    label->SetText(std::move(text));
    label->color = color;
}

std::string Points(int points) {
    constexpr const char* kKey = "level_result_thousands";
    std::string separator = Translate(kKey);
    if (separator == kKey || separator == "####")
        separator.clear();  // no language, or one without the key: no grouping
    const std::string digits = std::to_string(points < 0 ? -static_cast<long long>(points) : points);
    std::string out = points < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string ClockText(float minutes, float seconds) {
    return fmt::format("{}:{:02}", static_cast<long long>(minutes), static_cast<long long>(seconds));
}

}  // namespace game::level
