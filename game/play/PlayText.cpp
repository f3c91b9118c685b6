/*
 * Writes labels, passing over null ones, and turns clock figures into text.
 */
#include "game/play/PlayText.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"

namespace game::play {

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetLabel(engine::Text* label, std::string text, engine::Color color) {
    if (!label) return;
    label->SetText(std::move(text));
    label->color = color;
}

// The casts drop any fraction and the second field is padded to two digits, so 2 and 5.9 give
// "2:05".
std::string ClockText(float minutes, float seconds) {
    return fmt::format("{}:{:02}", static_cast<long long>(minutes), static_cast<long long>(seconds));
}

}  // namespace game::play
