#pragma once
// Small helpers the match screens share: labels and numbers as shown.
#include <string>

#include "game/play/PlayText.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game::match {

using play::ClockText;
using play::SetLabel;
/// An average accuracy as a whole percentage with its sign ("75%").
std::string Percent(float fraction);
/// Whether the object is there and shown.
bool Shown(const engine::GameObject* go);

}  // namespace game::match
