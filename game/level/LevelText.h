#pragma once
// Small helpers the level screens share: labels and numbers as shown.
#include <string>

#include "game/play/PlayText.h"

namespace game::level {

using play::ClockText;
using play::SetLabel;
/// A score as the result shows it, its thousands grouped by the language's separator
/// ("level_result_thousands": "16,157", "16.157").
std::string Points(int points);

}  // namespace game::level
