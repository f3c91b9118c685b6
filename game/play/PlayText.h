#pragma once
// Labels and the clock as both play modes show them.
#include <string>

namespace engine {
class Text;
struct Color;
}  // namespace engine

namespace game::play {

/// Sets a label's text (and colour); a missing label is skipped.
void SetLabel(engine::Text* label, std::string text);
void SetLabel(engine::Text* label, std::string text, engine::Color color);
/// The game clock as shown: minutes without leading zeros, seconds with two digits ("2:45").
std::string ClockText(float minutes, float seconds);

}  // namespace game::play
