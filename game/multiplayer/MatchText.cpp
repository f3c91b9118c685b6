/*
 * Turns fractions into percentage text and tests object visibility.
 */
#include "game/multiplayer/MatchText.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace game::match {

// Halves round away from zero: 0.125 gives "13%".
std::string Percent(float fraction) { return fmt::format("{}%", static_cast<int>(std::lround(fraction * 100.0f))); }

// A null pointer counts as not shown.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace game::match
