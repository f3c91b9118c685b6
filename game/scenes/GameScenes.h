#pragma once
// Every scene of the game under its name, in build-index order.

namespace game {

/// Registers the builders of the intro, main menu, level select, level, bonus, settings,
/// credits and completed scenes with the scene manager.
void RegisterGameScenes();

}  // namespace game
