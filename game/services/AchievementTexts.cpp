/*
 * Builds the display strings and the bar fraction from a record, without changing it.
 */
#include "game/services/AchievementTexts.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "game/core/Achievement.h"
#include "game/i18n/Translate.h"

namespace game {
std::string AchievementTexts::Name(const Achievement& a) {
    // A record without a name key is looked up by its services identifier instead.
    return Translate(a.nameKey.empty() ? a.googlePlayId : a.nameKey);
}

std::string AchievementTexts::Description(const Achievement& a) {
    // The text comes from the language file: its place holder is replaced, never formatted.
    std::string text = Translate("achievement_desc_" + a.title);
    // Only the first place holder is filled; a text without one stays as it is.
    if (const auto at = text.find(kGoalPlaceholder); at != std::string::npos)
        text.replace(at, std::string_view(kGoalPlaceholder).size(), std::to_string(a.goal));
    return text;
}

bool AchievementTexts::Counts(const Achievement& a) { return a.goal > 1; }

std::string AchievementTexts::Progress(const Achievement& a) {
    if (!Counts(a)) return {};
    // Counts has ensured a goal above 1, so the clamp's bounds are in order: 35 of 30 reads "30 /
    // 30".
    return fmt::format("{} / {}", std::clamp(a.progress, 0, a.goal), a.goal);
}

float AchievementTexts::Fraction(const Achievement& a) {
    // Achieved wins over the numbers, so the bar is full even with a low count.
    if (a.achieved) return 1;
    if (a.goal <= 0) return 0;
    return std::clamp(static_cast<float>(a.progress) / static_cast<float>(a.goal), 0.0f, 1.0f);
}

}  // namespace game
