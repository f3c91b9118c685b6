#pragma once
// Small helpers the match screens share: texts from the string table, numbers as shown.
#include <string>

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace game::match {

/// The current language's text for a language key ("####" when the key is missing).
std::string Str(const std::string& key);
/// Sets a label's text; a missing label is skipped.
void SetLabel(engine::Text* label, std::string text);
/// The match clock as shown: minutes without leading zeros, seconds with two digits ("1:05").
std::string ClockText(float minutes, float seconds);
/// An average accuracy as a whole percentage with its sign ("75%").
std::string Percent(float fraction);
/// Shows or hides an object; a missing object is skipped.
void Show(engine::GameObject* go, bool on);
/// Whether the object is there and shown.
bool Shown(const engine::GameObject* go);

}  // namespace game::match
