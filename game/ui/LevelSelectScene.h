#pragma once
// The "LevelSelectScene" scene: the carousel of level tiles with its arrows, the locked-level
// message, the back button and the loading screen, wired to LevelSelect.
namespace engine {
class Scene;
}

namespace game {

/// Builds the scene's objects (the game manager first, as every scene does).
void BuildLevelSelectScene(engine::Scene& scene);
/// Registers BuildLevelSelectScene under the scene name "LevelSelectScene".
void RegisterLevelSelectScene();

}  // namespace game
