#pragma once
// Small helpers the level screens share: labels and numbers as shown.
#include <string>

namespace engine {
class Text;
struct Color;
}  // namespace engine

namespace game::level {

/// Sets a label's text (and colour); a missing label is skipped.
void SetLabel(engine::Text* label, std::string text);
void SetLabel(engine::Text* label, std::string text, engine::Color color);
/// A score as the result shows it, its thousands grouped by the language's separator
/// ("level_result_thousands": "16,157", "16.157").
std::string Points(int points);
/// The game clock as shown: minutes without leading zeros, seconds with two digits ("2:45").
std::string ClockText(float minutes, float seconds);

}  // namespace game::level
