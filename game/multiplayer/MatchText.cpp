/*
 * Formats match values for display and spares callers the null checks on labels and objects.
 */
#include "game/multiplayer/MatchText.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game::match {

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string ClockText(float minutes, float seconds) {
    return fmt::format("{}:{:02}", static_cast<long long>(minutes), static_cast<long long>(seconds));
}

// Halves round away from zero: 0.125 becomes 12.5 and shows as "13%".
std::string Percent(float fraction) { return fmt::format("{}%", static_cast<int>(std::lround(fraction * 100.0f))); }

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace game::match
