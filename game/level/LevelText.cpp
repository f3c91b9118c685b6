#include "game/level/LevelText.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game::level {

std::string Str(const std::string& key) {
    return GameManager::instance ? GameManager::instance->GetString(key) : std::string("####");
}

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetLabel(engine::Text* label, std::string text, engine::Color color) {
    if (!label) return;
    label->SetText(std::move(text));
    label->color = color;
}

std::string ClockText(float minutes, float seconds) {
    return fmt::format("{}:{:02}", static_cast<long long>(minutes), static_cast<long long>(seconds));
}

}  // namespace game::level
