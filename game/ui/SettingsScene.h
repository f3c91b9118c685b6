#pragma once
// The "Settings" scene: the farmyard backdrop, the settings board with its slider rows and the
// back button, the menu music, and the Settings controller wired to all of it.
namespace engine {
class Scene;
}

namespace game {

/// Builds the scene's objects (the game manager first).
void BuildSettingsScene(engine::Scene& scene);
/// Registers BuildSettingsScene under the scene name "Settings".
void RegisterSettingsScene();

}  // namespace game
