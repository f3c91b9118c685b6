#pragma once
// Small helpers the match screens share: labels and numbers as shown.
#include <string>

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace game::match {

/// Sets a label's text; a missing label is skipped.
void SetLabel(engine::Text* label, std::string text);
/// The match clock as shown: minutes without leading zeros, seconds with two digits ("1:05").
std::string ClockText(float minutes, float seconds);
/// An average accuracy as a whole percentage with its sign ("75%").
std::string Percent(float fraction);
/// Whether the object is there and shown.
bool Shown(const engine::GameObject* go);

}  // namespace game::match
