#pragma once
// The two-player match scene: the world (the match level's background, its walls, the two
// players' cameras with their crosshairs, the whole-screen camera of the splats, the enemy,
// ghost and crate templates, the weapons the hands are drawn from), the splat overlay, every
// screen of the match and the devices component, all wired to one MultiplayerLevelManager.
namespace engine {
class Scene;
}

namespace game {

/// Builds "MultiplayerScene" into `scene` (the game manager first).
void BuildMultiplayerScene(engine::Scene& scene);
/// Registers "MultiplayerScene" with the scene manager.
void RegisterMultiplayerScene();

}  // namespace game
