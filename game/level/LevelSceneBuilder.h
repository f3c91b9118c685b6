#pragma once
// The single-player level scene: world (background, walls, camera with crosshair and splats,
// enemy, ghost and crate templates), the HUD, the weapon choice screen, the countdown, the
// pause menu, the confirm dialog and the game-over panel, all wired to one LevelManager.
namespace engine {
class Scene;
}

namespace game {

/// Builds "LevelScene" into `scene` (the game manager first).
void BuildLevelScene(engine::Scene& scene);
/// Registers "LevelScene" with the scene manager.
void RegisterLevelScene();

}  // namespace game
